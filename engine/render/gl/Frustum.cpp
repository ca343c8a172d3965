/*
 * Culls boxes against a view volume: TransformBox carries mesh bounds into the space the Frustum's
 * matrix maps from, and Intersects rejects a box at the first plane it lies wholly behind.
 */
#include "engine/render/gl/Frustum.h"

#include <cmath>

namespace fr {

Box TransformBox(const glm::mat4& model, const Box& local) {
  // Centre and half extent: the extent grows by the absolute rotation (Arvo's method).
  const glm::vec3 center = (local.min + local.max) * 0.5f, half = (local.max - local.min) * 0.5f;
  const glm::vec3 worldCenter = glm::vec3(model * glm::vec4(center, 1.0f));
  glm::vec3 worldHalf(0.0f);
  // A quarter turn about z takes half extents (2, 1, 1) to (1, 2, 1); without the absolute values,
  // negative axis components would shrink the box.
  for (int c = 0; c < 3; ++c)
    worldHalf += glm::abs(glm::vec3(model[c])) * half[c];
  return {worldCenter - worldHalf, worldCenter + worldHalf};
}

Frustum::Frustum(const glm::mat4& m) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A visible point has -w <= x, so its dot product with row3 + row0 is not negative. The planes
  // stay unnormalised because only the sign is tested.
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::Intersects(const Box& box) const {
  for (const glm::vec4& p : planes_) {
    // The box corner furthest along the plane's inside normal.
    const glm::vec3 corner(p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
                           p.z >= 0.0f ? box.max.z : box.min.z);
    if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace fr
