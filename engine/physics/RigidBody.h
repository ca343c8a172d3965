#pragma once
// A simulated body. Its colliders are the active colliders on its object and on children that
// have no closer RigidBody. Dynamic bodies are moved by the physics world, which writes their pose
// back to the object's transform after each step; setting the transform of a dynamic body
// teleports it at the next step (its velocity is kept). Kinematic bodies are moved only by their
// transform, which the physics world reads before each step.
//
// Every setter takes effect at once, also before the body has been built. A body at rest falls
// asleep as Bullet decides and costs nothing per step until something wakes it: a contact, a
// force, torque or impulse, a velocity or setting change, a kinematic switch, a move of its
// transform, or a static collider added, moved or removed around it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;

namespace fr {

class PhysicsWorld;
struct BodyRecord;

// How AddForce / AddTorque values are read.
enum class ForceMode {
  Force,           // newtons, applied over the next step
  Acceleration,    // m/s², applied over the next step, mass ignored
  Impulse,         // newton-seconds, applied now
  VelocityChange,  // m/s, applied now, mass ignored
};

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  // Kilograms, default 1; values below 1e-4 read as 1e-4.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Default false.
  bool isKinematic() const { return kinematic_; }
  // Switching to kinematic zeroes both velocities and the body does not move in any later step
  // unless its transform is changed; switching back makes it dynamic from its current pose, at rest.
  void SetKinematic(bool kinematic);
  // Off: the world's gravity does not act on the body. Default on.
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Linear and angular damping per second (0 = none; defaults 0 and 0.05); negative reads as 0.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // While set the body does not rotate through physics.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  // World-space linear velocity (m/s). Setting it on a kinematic body does nothing.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  // World-space angular velocity (radians/s). Setting it on a kinematic body does nothing.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);
  // Velocity of a world point fixed to the body.
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  // No effect on kinematic bodies or while the body is inactive.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Centre of mass in the object's local space. By default it is the volume-weighted centre of the
  // body's colliders (the object's origin when it has none); setting it fixes it there.
  glm::vec3 centerOfMass() const;
  void SetCenterOfMass(const glm::vec3& local);
  // Back to the automatic centre.
  void ResetCenterOfMass();

  // Kinematic only: moves the object there and lets the body sweep to it during the next step, so
  // it pushes dynamic bodies in its way (a plain transform change teleports instead).
  void MovePosition(const glm::vec3& worldPosition);
  void MoveRotation(const glm::quat& worldRotation);

  // Sum of the contact impulses (N·s) the body received from solid colliders in the last step.
  float contactImpulse() const;

  // Joins the physics world (colliders below it move over to it).
  void OnEnable() override;
  // Leaves the physics world; its colliders become static or join a body further up.
  void OnDisable() override;

 // --- engine-internal (the physics world) ---
  // True after SetCenterOfMass until ResetCenterOfMass; fixedCenterOfMass() is the local point.
  bool centerOfMassFixed() const { return comFixed_; }
  glm::vec3 fixedCenterOfMass() const { return comLocal_; }
  // The physics world's record of the body while it is registered, else nullptr.
  BodyRecord* physicsRecord() const { return record_; }

 private:
  // The Bullet body, built now when the body is active; nullptr otherwise.
  btRigidBody* Built();
  // The Bullet body if it exists; never builds.
  btRigidBody* Existing() const;

  PhysicsWorld* physics_ = nullptr;  // while registered
  BodyRecord* record_ = nullptr;

  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool comFixed_ = false;
  glm::vec3 comLocal_{0.0f};  // the fixed centre of mass in local (scaled) space
  // Kept while no Bullet body exists.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace fr
