#pragma once
// What a raycast hit: the collider, its body (if any), the point, the surface normal, the distance.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace fr {

class Collider;
class RigidBody;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<RigidBody> rigidbody;  // empty for a static collider
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit length, facing the ray origin
  float distance = 0.0f;   // from the ray origin to the point
};

}  // namespace fr
