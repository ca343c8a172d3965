// The physics world's side of rigid bodies: building the Bullet body and its compound shape from
// the attached colliders, applying the body's settings, pushing and reading back poses, and
// keeping bodies awake or letting them sleep.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BroadphaseGroups.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace fr {
namespace {

constexpr int kUserBody = 2;  // user pointer is a BodyRecord (see PhysicsWorld.cpp)

// Gives the diagonal of R·diag(d)·Rᵀ, the inertia of a rotated child along the body's axes. The
// off-diagonal products are dropped because Bullet takes three principal moments. A quarter turn
// about z swaps the first two, so (1, 2, 3) becomes (2, 1, 3).
glm::vec3 Diagonal(const glm::quat& q, const glm::vec3& d) {
  glm::mat3 r = glm::mat3_cast(q);
  glm::vec3 out(0.0f);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) out[i] += r[k][i] * r[k][i] * d[k];
  return out;
}

}  // namespace

// The body starts with an empty compound and a stand-by inertia; RebuildCompound later swaps in
// the real children, centre and inertia. The order matters: mass, damping, gravity and pose must
// be in place before ReAdd puts the body into the world.
void PhysicsWorld::CreateBody(BodyRecord& b) {
  RigidBody& rb = b.component;
  Transform& t = rb.transform();
  // Velocities kept while the body was not built (read before the Bullet body exists).
  const glm::vec3 velocity = rb.velocity();
  const glm::vec3 angular = rb.angularVelocity();
  b.compound = std::make_unique<btCompoundShape>();
  b.builtScale = glm::abs(t.lossyScale());
  // The centre is kept along the object's own axes but with scale applied, so it needs only
  // rotation and translation to reach world space.
  b.com = rb.centerOfMassFixed() ? rb.fixedCenterOfMass() * t.lossyScale() : glm::vec3(0.0f);
  b.localInertia = glm::vec3(0.1f);
  // There is no motion state, so poses travel only through PushBodyPose and WriteBack.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b.compound.get(),
                                                ToBt(b.localInertia * rb.mass()));
  b.body = std::make_unique<btRigidBody>(info);
  // Bullet keeps this bare address, so the record must not move in memory while the body exists.
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kUserBody);
  ApplyMassProps(b);
  ApplyDamping(b);
  ApplyGravityFlags(b);
  PushBodyPose(b, true);
  if (!rb.isKinematic()) {
    b.body->setLinearVelocity(ToBt(velocity));
    b.body->setAngularVelocity(ToBt(angular));
  }
  // Records the pose just pushed, so the next SyncBody does not take it for an outside change.
  b.watch.Capture(t, nullptr);
  ReAdd(b);
}

void PhysicsWorld::DestroyBody(BodyRecord& b) {
  for (size_t i = 0; i < actions_.size();) {
    if (actions_[i].body == &b.component) {
      bullet().removeAction(actions_[i].action);
      // Erasing shifts the next action into slot i, so i advances only when nothing was erased.
      actions_.erase(actions_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  b.actions = 0;
  // The body leaves the world before it is freed, and it is freed before the compound it points
  // to.
  if (b.inBulletWorld) bullet().removeRigidBody(b.body.get());
  b.inBulletWorld = false;
  b.body.reset();
  b.compound.reset();
  b.compoundDirty = false;
}

// Bullet takes the collision group and mask when a body is added, so a change between kinematic
// and dynamic reaches the broadphase only by removing and adding again.
void PhysicsWorld::ReAdd(BodyRecord& b) {
  if (!b.body) return;
  const bool kinematic = b.component.isKinematic();
  if (b.inBulletWorld) bullet().removeRigidBody(b.body.get());
  bullet().addRigidBody(b.body.get(), kinematic ? broadphase::kKinematic : broadphase::kDynamic,
                          kinematic ? broadphase::kKinematicMask : broadphase::kAll);
  b.inBulletWorld = true;
  // Re-added, it has lost its contacts: a sleeping body would not find them again.
  ApplyActivation(b);
}

void PhysicsWorld::RebuildCompound(BodyRecord& b) {
  b.compoundDirty = false;
  if (!b.body) return;
  RigidBody& rb = b.component;
  // Creation order makes the child indices independent of the order in which colliders were
  // attached.
  std::sort(b.shapes.begin(), b.shapes.end(), [](const ColliderRecord* x, const ColliderRecord* y) {
    return x->collider.creationSeq() < y->collider.creationSeq();
  });
  // Volume-weighted centre and inertia per unit of mass (bounding boxes as volumes).
  std::vector<float> volume(b.shapes.size());
  float total = 0.0f;
  glm::vec3 weighted(0.0f);
  for (size_t i = 0; i < b.shapes.size(); ++i) {
    btVector3 lo, hi;
    b.shapes[i]->shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // The floor keeps a flat shape's weight above zero, so dividing by the total stays valid for
    // any non-empty list.
    volume[i] = std::max(e.x() * e.y() * e.z(), 1e-9f);
    total += volume[i];
    weighted += volume[i] * b.shapes[i]->pose;
  }
  // With volumes 1 at x = 0 and 3 at x = 4 the automatic centre is 12 / 4 = 3.
  glm::vec3 com = rb.centerOfMassFixed() ? rb.fixedCenterOfMass() * rb.transform().lossyScale()
                                         : (total > 0.0f ? weighted / total : glm::vec3(0.0f));
  glm::vec3 inertia(0.0f);
  auto compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < b.shapes.size(); ++i) {
    ColliderRecord* s = b.shapes[i];
    s->childIndex = static_cast<int>(i);
    // Bullet treats a body's origin as its centre of mass, so children are shifted by -com. The
    // compound stores bare pointers; the collider records keep owning the shapes.
    compound->addChildShape(btTransform(ToBt(s->poseRotation), ToBt(s->pose - com)), s->shape.get());
    float w = volume[i] / total;
    btVector3 local;
    s->shape->calculateLocalInertia(w, local);
    // Parallel axis theorem: weights 0.25 and 0.75 at distances 3 and 1 along x add 0.25·9 +
    // 0.75·1 = 3 to the y and z moments.
    glm::vec3 d = s->pose - com;
    inertia += Diagonal(s->poseRotation, ToGlm(local)) +
               w * glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  }
  // Bullet reads a zero moment as infinite inertia, so a body without colliders could not be
  // turned.
  if (b.shapes.empty()) inertia = glm::vec3(0.1f);
  // The body is out of the world while its shape changes, and it gets the new compound before the
  // assignment below frees the old one.
  if (b.inBulletWorld) bullet().removeRigidBody(b.body.get());
  b.inBulletWorld = false;
  b.body->setCollisionShape(compound.get());
  b.compound = std::move(compound);
  b.com = com;
  b.localInertia = inertia;
  ApplyMassProps(b);
  ApplyGravityFlags(b);
  PushBodyPose(b, !rb.isKinematic() || !b.smoothMove);
  PlaceFollowers(b);
  ReAdd(b);
}

void PhysicsWorld::ApplyMassProps(BodyRecord& b) {
  if (!b.body) return;
  const RigidBody& rb = b.component;
  btRigidBody& body = *b.body;
  if (rb.isKinematic()) {
    // Zero mass makes Bullet set the static flag, so the flags have to be corrected after this
    // call, not before.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                           ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    body.setMassProps(rb.mass(), ToBt(b.localInertia * rb.mass()));
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT &
                           ~btCollisionObject::CF_STATIC_OBJECT);
  }
  body.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
  // setMassProps changes only the local inverse inertia; this carries it over to the world-space
  // tensor.
  body.updateInertiaTensor();
}

// For drag 2 the factor is 1 - e^-2 = 0.865, and after half a second 0.135^0.5 = 0.37 of the speed
// is left, which is e^-1.
void PhysicsWorld::ApplyDamping(BodyRecord& b) {
  if (!b.body) return;
  // Bullet keeps (1 - d)^dt of the velocity; this gives exponential decay at the given rate.
  b.body->setDamping(1.0f - std::exp(-b.component.drag()), 1.0f - std::exp(-b.component.angularDrag()));
}

// Must follow ApplyMassProps, since setGravity turns the acceleration into a force with the
// current mass. The flag stops Bullet from writing the world's gravity back when the body is
// added; the zero vector clears what was already set.
void PhysicsWorld::ApplyGravityFlags(BodyRecord& b) {
  if (!b.body) return;
  const bool on = b.component.useGravity();
  int flags = b.body->getFlags();
  flags = on ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
  b.body->setFlags(flags);
  b.body->setGravity(on ? ToBt(gravity_) : btVector3(0, 0, 0));
}

// Kinematic bodies and bodies driven by actions (vehicles) never sleep; others are woken and may
// fall asleep again once they rest.
void PhysicsWorld::ApplyActivation(BodyRecord& b) {
  if (!b.body) return;
  if (b.component.isKinematic() || b.actions > 0) {
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    return;
  }
  // A plain state change cannot leave DISABLE_DEACTIVATION, so activate alone would keep the body
  // awake for good.
  if (b.body->getActivationState() == DISABLE_DEACTIVATION) b.body->forceActivationState(ACTIVE_TAG);
  b.body->activate(true);
}

void PhysicsWorld::ApplySettings(RigidBody& rb) {
  BodyRecord* b = Record(rb);
  if (!b || !b->body) return;
  ApplyMassProps(*b);
  ApplyDamping(*b);
  ApplyGravityFlags(*b);
  ApplyActivation(*b);
}

void PhysicsWorld::SwitchKinematic(RigidBody& rb) {
  BodyRecord* b = Record(rb);
  if (!b) return;
  b->smoothMove = false;
  if (!b->body) return;
  btRigidBody& body = *b->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  // Forces gathered before the switch would otherwise still act in the next step.
  body.clearForces();
  ApplyMassProps(*b);
  ApplyGravityFlags(*b);
  // No sweep from where it was: from now on it stands where it is.
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  ReAdd(*b);
}

void PhysicsWorld::CentreChanged(RigidBody& rb) {
  BodyRecord* b = Record(rb);
  if (!b) return;
  if (b->body) b->compoundDirty = true;
  BulletBody(rb);
}

glm::vec3 PhysicsWorld::CentreOffset(const RigidBody& rb) const {
  const BodyRecord* b = Record(rb);
  return b ? b->com : glm::vec3(0.0f);
}

float PhysicsWorld::ContactImpulse(const RigidBody& rb) const {
  const BodyRecord* b = Record(rb);
  return b ? b->contactImpulse : 0.0f;
}

// The request covers one sync only: SyncBody clears the flag whether or not the transform changed.
void PhysicsWorld::SweepNextStep(RigidBody& rb) {
  if (BodyRecord* b = Record(rb)) {
    b->smoothMove = true;
    b->OnTransformChanged(rb.transform(), 0);
  }
}

// Bullet's origin is the centre of mass, hence position + q·com. For a kinematic body Bullet
// derives velocity from the gap between the interpolation pose and the world pose: teleport closes
// that gap, while a sweep leaves it open so the body pushes what it meets.
void PhysicsWorld::PushBodyPose(BodyRecord& b, bool teleport) {
  Transform& t = b.component.transform();
  const bool kinematic = b.component.isKinematic();
  glm::quat q = t.rotation();
  btTransform xf(ToBt(q), ToBt(t.position() + q * b.com));
  b.body->setWorldTransform(xf);
  if (teleport) {
    b.body->setInterpolationWorldTransform(xf);
    if (kinematic) {
      b.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
      b.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
  }
  if (!kinematic) {
    b.body->updateInertiaTensor();
    b.body->activate();
  }
}

void PhysicsWorld::PlaceFollowers(BodyRecord& b) {
  if (b.followers.empty() || !b.body) return;
  const btTransform& xf = b.body->getWorldTransform();
  glm::quat r = ToGlm(xf.getRotation());
  // Undoes the centre offset to get the object's origin, from which follower poses are measured.
  glm::vec3 p = ToGlm(xf.getOrigin()) - r * b.com;
  for (ColliderRecord* f : b.followers)
    f->object->setWorldTransform(btTransform(ToBt(r * f->poseRotation), ToBt(p + r * f->pose)));
}

void PhysicsWorld::WriteBack(BodyRecord& b) {
  // A sleeping body has not moved.
  if (!b.body->isActive()) return;
  const btTransform& xf = b.body->getWorldTransform();
  glm::quat q = ToGlm(xf.getRotation());
  Transform& t = b.component.transform();
  t.SetPosition(ToGlm(xf.getOrigin()) - q * b.com);
  t.SetRotation(q);
  // Without this capture the simulation's own motion would look like an outside move at the next
  // SyncBody, which would push the pose back and wake the body each time.
  b.watch.Capture(t, nullptr);
  PlaceFollowers(b);
}

void PhysicsWorld::SyncBody(BodyRecord& b) {
  Transform& t = b.component.transform();
  if (b.watch.Changed(t, nullptr)) {
    glm::vec3 scale = glm::abs(t.lossyScale());
    // Collider shapes and a fixed centre depend on scale, so a new scale queues the colliders and
    // marks the compound; a mere move skips that work.
    if (scale != b.builtScale) {
      b.builtScale = scale;
      for (ColliderRecord* c : b.shapes) c->watch.Invalidate(), Queue(*c);
      for (ColliderRecord* c : b.followers) c->watch.Invalidate(), Queue(*c);
      if (b.component.centerOfMassFixed()) b.compoundDirty = true;
    }
    PushBodyPose(b, !b.component.isKinematic() || !b.smoothMove);
    b.watch.Capture(t, nullptr);
    PlaceFollowers(b);
  }
  b.smoothMove = false;
}

}  // namespace fr
