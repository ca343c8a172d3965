/*
 * Makes a Bullet sphere from the described radius times the largest scale axis, with 1e-4 as the
 * smallest radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace fr {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const {
  float s = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(std::fabs(desc.params[0]) * s, 1e-4f));
}

}  // namespace fr
