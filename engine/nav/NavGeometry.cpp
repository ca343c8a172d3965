/*
 * Gathers the triangles of the enabled walkable components into flat arrays and turns them, with
 * the build settings, into a cache key. Collect passes each component to Add, which keeps the
 * obstacle flags level with the triangle list. Hash reads the arrays in the order they were
 * filled, so a different component order gives a different key.
 */
#include "engine/nav/NavGeometry.h"

#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavWalkable.h"

namespace fr {
namespace {

// 64-bit FNV-1a: each byte is XORed in before the multiply, so byte order matters.
class Fnv64 {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof(T));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

NavGeometry NavGeometry::Collect(const World& world) {
  NavGeometry g;
  for (NavWalkable* w : world.FindObjectsOfType<NavWalkable>(false)) {
    if (!w->isActiveAndEnabled()) continue;
    if (!g.Add(*w))
      Log::Warning("NavWalkable on " + w->gameObject().name +
                   ": triangles has a bad index or length; those triangles are skipped");
  }
  return g;
}

bool NavGeometry::Add(const NavWalkable& walkable) {
  bool ok = walkable.AppendWorldTriangles(verts, tris);
  // resize fills only the new entries: with 4 triangles present and 2 added by an obstacle,
  // entries 4 and 5 become 1 and the first four keep their flags.
  obstacle.resize(tris.size() / 3, walkable.obstacle ? 1 : 0);
  return ok;
}

bool NavGeometry::hasWalkable() const {
  for (unsigned char o : obstacle)
    if (!o) return true;
  return false;
}

glm::vec3 NavGeometry::boundsMin() const {
  // With no vertices the result stays at the largest float, above boundsMax.
  glm::vec3 m(std::numeric_limits<float>::max());
  for (size_t i = 0; i + 2 < verts.size(); i += 3) m = glm::min(m, glm::vec3(verts[i], verts[i + 1], verts[i + 2]));
  return m;
}

glm::vec3 NavGeometry::boundsMax() const {
  glm::vec3 m(std::numeric_limits<float>::lowest());
  for (size_t i = 0; i + 2 < verts.size(); i += 3) m = glm::max(m, glm::vec3(verts[i], verts[i + 1], verts[i + 2]));
  return m;
}

uint64_t NavGeometry::Hash(const NavMeshSettings& s) const {
  Fnv64 h;
  // Fields are hashed one by one, which keeps struct padding out of the key. maxAgents and
  // avoidanceQuality are not included, so changing them leaves the key as it is.
  h.Value(s.cellSize);
  h.Value(s.cellHeight);
  h.Value(s.agentHeight);
  h.Value(s.agentRadius);
  h.Value(s.agentMaxClimb);
  h.Value(s.agentMaxSlope);
  h.Value(s.regionMinSize);
  h.Value(s.regionMergeSize);
  h.Value(s.edgeMaxLength);
  h.Value(s.edgeMaxError);
  h.Value(s.detailSampleDistance);
  h.Value(s.detailSampleMaxError);
  h.Value(s.tileSize);
  const uint64_t counts[3] = {verts.size(), tris.size(), obstacle.size()};
  h.Value(counts);
  h.Bytes(verts.data(), verts.size() * sizeof(float));
  h.Bytes(tris.data(), tris.size() * sizeof(int));
  h.Bytes(obstacle.data(), obstacle.size());
  return h.value();
}

}  // namespace fr
