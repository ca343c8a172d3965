/*
 * Works out which object a connection acts on and, from that, its world point; the particle index
 * depends on the rope location alone.
 */
#include "engine/rope/RopeConnection.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/rope/Rope.h"

namespace fr {

bool RopeConnection::usesRigidbody() const {
  return type == RopeConnectionType::PullRigidbodyToRope ||
         type == RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope;
}

GameObject* RopeConnection::connectedObject() const {
  RigidBody* body = rigidbody.Get();
  // These types ignore transformTarget, so without a body they count as unconnected even when a
  // target is set.
  if (usesRigidbody()) return body ? &body->gameObject() : nullptr;
  if (GameObject* t = transformTarget.Get()) return t;
  return body ? &body->gameObject() : nullptr;
}

bool RopeConnection::WorldPoint(glm::vec3& out) const {
  GameObject* o = connectedObject();
  if (!o) return false;
  out = o->transform().TransformPoint(localConnectionPoint);
  return true;
}

Rope* RopeConnection::rope() const { return gameObject().GetComponentInParent<Rope>(); }

int RopeConnection::ParticleIndex(int particleCount) const {
  if (particleCount <= 1) return 0;
  const float at = std::isfinite(ropeLocation) ? std::clamp(ropeLocation, 0.0f, 1.0f) : 0.0f;
  // Rounds to the nearest particle: with 21 particles, 0.52 gives 10.4 and so index 10.
  return static_cast<int>(std::lround(at * static_cast<float>(particleCount - 1)));
}

}  // namespace fr
