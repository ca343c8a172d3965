/*
 * Turns a component's box or triangle list into world-space triangles at the end of flat arrays
 * that may already hold other geometry. Both forms append their vertices first, then indices
 * shifted by the vertex count found on entry.
 */
#include "engine/nav/NavWalkable.h"

#include "engine/core/Transform.h"

namespace fr {
namespace {
// Box corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
constexpr int kBoxTriangles[12][3] = {
    {2, 6, 7}, {2, 7, 3},  // top (+y), wound so that its normal points up
    {0, 1, 5}, {0, 5, 4},  // bottom
    {0, 4, 6}, {0, 6, 2},  // -x
    {1, 3, 7}, {1, 7, 5},  // +x
    {0, 2, 3}, {0, 3, 1},  // -z
    {4, 5, 7}, {4, 7, 6},  // +z
};
}  // namespace

std::vector<glm::vec3> NavWalkable::WorldBoxCorners() const {
  std::vector<glm::vec3> out;
  if (!isBox()) return out;
  const glm::mat4 m = transform().LocalToWorld();
  // The absolute value keeps a negative size from swapping corners, which would flip the winding
  // of the fixed triangle table.
  const glm::vec3 h = glm::abs(size) * 0.5f;
  out.reserve(8);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    out.push_back(glm::vec3(m * glm::vec4(local, 1.0f)));
  }
  return out;
}

bool NavWalkable::AppendWorldTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
  // Must be taken before anything is appended: 24 floats already present make base 8, so box
  // corner 2 becomes index 10.
  const int base = static_cast<int>(verts.size() / 3);
  if (isBox()) {
    for (const glm::vec3& p : WorldBoxCorners()) verts.insert(verts.end(), {p.x, p.y, p.z});
    for (const auto& t : kBoxTriangles) tris.insert(tris.end(), {base + t[0], base + t[1], base + t[2]});
    return true;
  }
  const glm::mat4 m = transform().LocalToWorld();
  for (const glm::vec3& v : vertices) {
    glm::vec3 p(m * glm::vec4(v, 1.0f));
    verts.insert(verts.end(), {p.x, p.y, p.z});
  }
  // Seven indices give false here, yet the loop still appends the two whole triangles.
  bool allValid = triangles.size() % 3 == 0;
  const size_t n = vertices.size();
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // All vertices were appended above, so skipping a triangle does not shift the indices of the
    // others.
    if (triangles[i] >= n || triangles[i + 1] >= n || triangles[i + 2] >= n) {
      allValid = false;
      continue;
    }
    tris.insert(tris.end(), {base + static_cast<int>(triangles[i]), base + static_cast<int>(triangles[i + 1]),
                             base + static_cast<int>(triangles[i + 2])});
  }
  return allValid;
}

}  // namespace fr
