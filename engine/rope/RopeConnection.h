#pragma once
// Ties one point along a Rope (ropeLocation, 0 = first particle .. 1 = last) to an object. The
// connection belongs to the Rope on its own object or its nearest parent, and acts while it is
// active and enabled. Its body or transform may be changed at any time; the next physics step
// uses the new one (the rope is pulled over to it by its own constraints).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class RigidBody;
class Rope;

// How a connection couples the rope and its object.
enum class RopeConnectionType {
  // The rope point is held at the object's point; the object is not affected.
  PinRopeToTransform,
  // The object is moved so that its point sits on the rope point; the rope is not affected.
  PinTransformToRope,
  // The rigid body is driven so that its point follows the rope point; the rope is not affected.
  PullRigidbodyToRope,
  // The rope point and the body point are held together and both give way in proportion to their
  // masses: the rope pulls the body (an impulse at the point) and the body carries the rope. A
  // kinematic body is not moved and acts as a pin.
  TwoWayCouplingBetweenRigidbodyAndRope,
};

class RopeConnection : public Component {
 public:
  // --- designer fields ---
  // Scene files call this field "connectionType" ("type" names the component there).
  RopeConnectionType type = RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope;
  Ref<RigidBody> rigidbody;         // for the rigid-body types
  Ref<GameObject> transformTarget;  // for the transform types; empty: the rigid body's object
  glm::vec3 localConnectionPoint{0.0f};  // in the connected object's local space
  float ropeLocation = 0.0f;        // 0..1 along the rope (values outside are clamped)
  float pullStrength = 1.0f;        // PullRigidbodyToRope: share of the gap closed per step, 0..1

  // True for the two rigid-body types.
  bool usesRigidbody() const;
  // Switches the body at run time (nullptr detaches the rigid-body types).
  void SetRigidbody(RigidBody* body) { rigidbody = body; }
  // The object the connection acts on now: the body's object for the rigid-body types, the
  // transform target (else the body's object) for the transform types; nullptr when none.
  GameObject* connectedObject() const;
  // The connection point in world space; false when nothing is connected.
  bool WorldPoint(glm::vec3& out) const;
  // The Rope on this object or its nearest parent, or nullptr.
  Rope* rope() const;
  // Index of the rope particle the connection holds, for a rope of `particleCount` particles.
  int ParticleIndex(int particleCount) const;
};

}  // namespace fr
