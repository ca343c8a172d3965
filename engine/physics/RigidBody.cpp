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
  if (physics_ && registered_) physics_->Unregister(*this);
}

void RigidBody::OnEnable() {
  physics_ = &PhysicsWorld::Of(world());
  physics_->Register(*this);
}

void RigidBody::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

btRigidBody* RigidBody::Built() { return physics_ && registered_ ? physics_->BulletBody(*this) : nullptr; }

void RigidBody::ApplyMassProps() {
  if (!body_) return;
  if (kinematic_) {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    body_->setCollisionFlags((body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    body_->setMassProps(mass_, ToBt(localInertia_ * mass_));
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT &
                             ~btCollisionObject::CF_STATIC_OBJECT);
  }
  body_->setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
  body_->updateInertiaTensor();
}

void RigidBody::ApplyDamping() {
  if (!body_) return;
  // Bullet keeps (1 - d)^dt of the velocity; this gives exponential decay at the given rate.
  body_->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
}

void RigidBody::ApplyGravityFlags() {
  if (!body_) return;
  int flags = body_->getFlags();
  flags = useGravity_ ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
  body_->setFlags(flags);
  body_->setGravity(useGravity_ && physics_ ? ToBt(physics_->gravity()) : btVector3(0, 0, 0));
}

void RigidBody::SetMass(float mass) {
  mass_ = std::max(mass, 1e-4f);
  ApplyMassProps();
  ApplyGravityFlags();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  smoothMove_ = false;
  velocity_ = angularVelocity_ = glm::vec3(0.0f);
  if (!body_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  ApplyMassProps();
  ApplyGravityFlags();
  // No sweep from where it was: from now on it stands where it is.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  physics_->ReAdd(*this);
}

void RigidBody::SetUseGravity(bool on) {
  useGravity_ = on;
  ApplyGravityFlags();
}

void RigidBody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  ApplyDamping();
}

void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  ApplyDamping();
}

void RigidBody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (on) angularVelocity_ = glm::vec3(0.0f);
  if (body_ && on) body_->setAngularVelocity(btVector3(0, 0, 0));
  ApplyMassProps();
}

glm::vec3 RigidBody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(const glm::vec3& v) {
  if (kinematic_) return;
  velocity_ = v;
  if (body_) body_->setLinearVelocity(ToBt(v));
}

glm::vec3 RigidBody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
  if (kinematic_) return;
  angularVelocity_ = freezeRotation_ ? glm::vec3(0.0f) : w;
  if (body_) body_->setAngularVelocity(ToBt(angularVelocity_));
}

glm::vec3 RigidBody::GetPointVelocity(const glm::vec3& worldPoint) const {
  if (body_) return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
  glm::vec3 com = transform().position() + transform().rotation() * com_;
  return velocity_ + glm::cross(angularVelocity_, worldPoint - com);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = Built();
  if (!b) return;
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
  }
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody* b = Built();
  if (!b) return;
  btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(ToBt(force * mass_), rel); break;
    case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * mass_), rel); break;
  }
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_ || freezeRotation_) return;
  btRigidBody* b = Built();
  if (!b) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
  }
}

glm::vec3 RigidBody::centerOfMass() const {
  if (comFixed_) return comLocal_;
  glm::vec3 s = transform().lossyScale();
  glm::vec3 out(0.0f);
  for (int i = 0; i < 3; ++i) out[i] = s[i] != 0.0f ? com_[i] / s[i] : 0.0f;
  return out;
}

void RigidBody::SetCenterOfMass(const glm::vec3& local) {
  comFixed_ = true;
  comLocal_ = local;
  if (body_) compoundDirty_ = true;
  Built();
}

void RigidBody::ResetCenterOfMass() {
  comFixed_ = false;
  if (body_) compoundDirty_ = true;
  Built();
}

void RigidBody::MovePosition(const glm::vec3& worldPosition) {
  transform().SetPosition(worldPosition);
  smoothMove_ = kinematic_;
}

void RigidBody::MoveRotation(const glm::quat& worldRotation) {
  transform().SetRotation(worldRotation);
  smoothMove_ = kinematic_;
}

}  // namespace fr
