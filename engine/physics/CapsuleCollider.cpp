#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace fr {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) {
  int axis = (direction == 0 || direction == 2) ? direction : 1;
  float along = scale[axis];
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = std::max(std::fabs(radius) * across, 1e-4f);
  // The straight part between the caps; a capsule shorter than its diameter is a sphere.
  float straight = std::max(std::fabs(height) * along - 2.0f * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}


}  // namespace fr
