#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace fr {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) {
  glm::vec3 half = glm::max(glm::abs(size) * scale * 0.5f, glm::vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // A margin larger than the box would turn it inside out.
  float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(0.04f, smallest * 0.5f));
  return box;
}


}  // namespace fr
