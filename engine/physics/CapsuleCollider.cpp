/*
 * Describes a capsule by radius, full height and axis, then builds the Bullet capsule for that
 * axis from the scaled values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace fr {

void CapsuleCollider::DescribeShape(ShapeDesc& desc) const {
  // An unknown direction becomes 1 here, so BuildShape can use the number as a vector index.
  desc.params = {radius, height, static_cast<float>((direction == 0 || direction == 2) ? direction : 1), 0.0f};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const {
  int axis = static_cast<int>(desc.params[2]);
  const float designRadius = desc.params[0], designHeight = desc.params[1];
  float along = scale[axis];
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // With radius 0.5, height 2, axis Y and scale (1, 3, 2), r is 1 and the straight part is 6 - 2 =
  // 4.
  float r = std::max(std::fabs(designRadius) * across, 1e-4f);
  // The straight part between the caps; a capsule shorter than its diameter is a sphere.
  float straight = std::max(std::fabs(designHeight) * along - 2.0f * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace fr
