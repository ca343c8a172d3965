/*
 * Holds a body's settings and passes changes and forces on to its Bullet body. Setters store the
 * value first and then call the physics world, which reads it back through the getters, so that
 * order must stay. A non-null physics_ means the body is registered. Velocity reads and writes use
 * the Bullet body only if it exists and otherwise the stored fields, whereas forces ask for it to
 * be built. OnDisable saves the velocities into those fields, and PhysicsWorld::CreateBody picks
 * them up again.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace fr {

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  // The world is being torn down without hooks: leave Bullet quietly.
  if (physics_) physics_->Remove(*this);
}

void RigidBody::OnEnable() {
  // A second call must not register the body twice.
  if (physics_) return;
  physics_ = &PhysicsWorld::Of(world());
  record_ = &physics_->Add(*this);
}

void RigidBody::OnDisable() {
  if (!physics_) return;
  // Read before Remove, while the Bullet body can still be asked for its velocities.
  if (btRigidBody* b = Existing()) {
    velocity_ = ToGlm(b->getLinearVelocity());
    angularVelocity_ = ToGlm(b->getAngularVelocity());
  }
  physics_->Remove(*this);
  physics_ = nullptr;
  record_ = nullptr;
}

btRigidBody* RigidBody::Built() { return physics_ ? physics_->BulletBody(*this) : nullptr; }

btRigidBody* RigidBody::Existing() const { return physics_ ? physics_->ExistingBulletBody(*this) : nullptr; }

void RigidBody::SetMass(float mass) {
  // Bullet takes zero mass as static, so a dynamic body needs a positive one.
  mass_ = std::max(mass, 1e-4f);
  if (physics_) physics_->ApplySettings(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  // Without this return, setting the same mode again would stop a moving body.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  velocity_ = angularVelocity_ = glm::vec3(0.0f);
  if (physics_) physics_->SwitchKinematic(*this);
}

void RigidBody::SetUseGravity(bool on) {
  useGravity_ = on;
  if (physics_) physics_->ApplySettings(*this);
}

void RigidBody::SetDrag(float drag) {
  // A negative rate would make the damping factor in ApplyDamping negative instead of slowing the
  // body.
  drag_ = std::max(drag, 0.0f);
  if (physics_) physics_->ApplySettings(*this);
}

void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (physics_) physics_->ApplySettings(*this);
}

void RigidBody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (on) angularVelocity_ = glm::vec3(0.0f);
  // The angular factor that ApplyMassProps sets blocks new torque but leaves present spin, so the
  // spin is cleared here.
  if (btRigidBody* b = Existing(); b && on) b->setAngularVelocity(btVector3(0, 0, 0));
  if (physics_) physics_->ApplySettings(*this);
}

glm::vec3 RigidBody::velocity() const {
  const btRigidBody* b = Existing();
  return b ? ToGlm(b->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& v) {
  if (kinematic_) return;
  velocity_ = v;
  if (btRigidBody* b = Existing()) {
    b->setLinearVelocity(ToBt(v));
    // A sleeping body is not integrated, so the new velocity would have no effect until something
    // woke it.
    b->activate();
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  const btRigidBody* b = Existing();
  return b ? ToGlm(b->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  if (kinematic_) return;
  angularVelocity_ = freezeRotation_ ? glm::vec3(0.0f) : w;
  if (btRigidBody* b = Existing()) {
    b->setAngularVelocity(ToBt(angularVelocity_));
    b->activate();
  }
}

glm::vec3 RigidBody::GetPointVelocity(const glm::vec3& worldPoint) const {
  if (const btRigidBody* b = Existing())
    return ToGlm(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
  // The same sum for a body not yet built: v + ω × r, with r measured from the centre of mass. A
  // spin of 2 about z moves a point 1 unit along x at 2 along y.
  glm::vec3 com = transform().position() + transform().rotation() * (physics_ ? physics_->CentreOffset(*this) : glm::vec3(0.0f));
  return velocity_ + glm::cross(angularVelocity_, worldPoint - com);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_) return;
  // A force has no field to wait in, so the body is built now; a null result means it is inactive.
  btRigidBody* b = Built();
  if (!b) return;
  // Zero input must not wake a sleeping body, since callers may add forces every frame.
  if (force != glm::vec3(0.0f)) b->activate();
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    // Bullet divides by mass when it integrates, so multiplying here leaves the plain
    // acceleration.
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
  }
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = Built();
  if (!b) return;
  if (force != glm::vec3(0.0f)) b->activate();
  // Bullet expects the lever arm from the centre of mass in world axes, not the world point.
  btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(ToBt(force * mass_), rel); break;
    case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
    // The mass cancels for the linear part, while the spin gained still depends on the body's
    // inertia.
    case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * mass_), rel); break;
  }
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_ || freezeRotation_) return;
  btRigidBody* b = Built();
  if (!b) return;
  if (torque != glm::vec3(0.0f)) b->activate();
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first leaves
    // t as the angular acceleration. Kinematic bodies, whose inverse inertia is zero and cannot be
    // inverted, have returned above.
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
  }
}

glm::vec3 RigidBody::centerOfMass() const {
  if (comFixed_) return comLocal_;
  glm::vec3 s = transform().lossyScale();
  glm::vec3 com = physics_ ? physics_->CentreOffset(*this) : glm::vec3(0.0f);
  glm::vec3 out(0.0f);
  // The physics world's offset includes scale: an offset of 3 at scale 2 reads as 1.5. An axis
  // with zero scale has no local answer and gives 0.
  for (int i = 0; i < 3; ++i) out[i] = s[i] != 0.0f ? com[i] / s[i] : 0.0f;
  return out;
}

void RigidBody::SetCenterOfMass(const glm::vec3& local) {
  comFixed_ = true;
  comLocal_ = local;
  if (physics_) physics_->CentreChanged(*this);
}

void RigidBody::ResetCenterOfMass() {
  // The old point stays in comLocal_ but is ignored while the flag is off.
  comFixed_ = false;
  if (physics_) physics_->CentreChanged(*this);
}

void RigidBody::MovePosition(const glm::vec3& worldPosition) {
  transform().SetPosition(worldPosition);
  // Asked for after the transform has moved, since SweepNextStep reports that transform to the
  // record. A dynamic body skips this and teleports.
  if (physics_ && kinematic_) physics_->SweepNextStep(*this);
}

void RigidBody::MoveRotation(const glm::quat& worldRotation) {
  transform().SetRotation(worldRotation);
  if (physics_ && kinematic_) physics_->SweepNextStep(*this);
}

float RigidBody::contactImpulse() const { return physics_ ? physics_->ContactImpulse(*this) : 0.0f; }

}  // namespace fr
