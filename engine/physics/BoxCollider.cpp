/*
 * Passes the box's edge lengths through a shape description and builds a Bullet box from their
 * scaled halves.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace fr {

void BoxCollider::DescribeShape(ShapeDesc& desc) const {
  desc.params = {size.x, size.y, size.z, 0.0f};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const {
  glm::vec3 edges(desc.params[0], desc.params[1], desc.params[2]);
  // Bullet takes half extents; the lower bound keeps a zero edge from giving a flat box.
  glm::vec3 half = glm::max(glm::abs(edges) * scale * 0.5f, glm::vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // A margin larger than the box would turn it inside out.
  float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.02 gives margin 0.01.
  box->setMargin(std::min(0.04f, smallest * 0.5f));
  return box;
}

}  // namespace fr
