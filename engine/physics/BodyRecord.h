#pragma once
// What the physics world keeps for one registered RigidBody: its Bullet body and compound shape,
// the colliders attached to it, the centre of mass and inertia worked out from them, and the
// contact impulse of the last step. The record watches the body's transform and queues itself
// when it is moved from outside the simulation.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/TransformObserver.h"
#include "engine/physics/PhysicsSyncQueue.h"
#include "engine/physics/TransformWatch.h"

class btCompoundShape;
class btRigidBody;

namespace fr {

class RigidBody;
struct ColliderRecord;

struct BodyRecord final : TransformObserver {
  BodyRecord(RigidBody& b, PhysicsSyncQueue& q);
  ~BodyRecord() override;
  BodyRecord(const BodyRecord&) = delete;
  BodyRecord& operator=(const BodyRecord&) = delete;

  // Queues the record for the next synchronisation.
  void OnTransformChanged(const Transform& t, uint32_t tag) override;

  RigidBody& component;
  PhysicsSyncQueue& queue;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> shapes;     // BodyShape colliders, in creation order once built
  std::vector<ColliderRecord*> followers;  // BodyFollower colliders
  bool inBulletWorld = false;
  bool compoundDirty = false;
  bool smoothMove = false;  // the next pose push sweeps (kinematic MovePosition / MoveRotation)
  bool queued = false;
  int actions = 0;  // actions stepped with it (they keep it awake)
  TransformWatch watch;
  glm::vec3 builtScale{1.0f};
  glm::vec3 com{0.0f};  // centre of mass, in the object frame (world units, object axes)
  glm::vec3 localInertia{0.1f};
  float contactImpulse = 0.0f;
};

}  // namespace fr
