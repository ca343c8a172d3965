#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/RigidBody.h"

namespace fr {
namespace {

constexpr int kUserCollider = 1;  // user pointer is a Collider
constexpr int kUserBody = 2;      // user pointer is a RigidBody

// Broadphase groups. Static colliders never pair with each other or with kinematic bodies;
// triggers pair with anything that moves.
constexpr int kStatic = 1 << 6;
constexpr int kStaticTrigger = 1 << 7;
constexpr int kDynamic = 1 << 8;
constexpr int kKinematic = 1 << 9;
constexpr int kBodyTrigger = 1 << 10;
constexpr int kAll = kStatic | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
constexpr int kStaticMask = kDynamic | kBodyTrigger;
constexpr int kStaticTriggerMask = kDynamic | kKinematic | kBodyTrigger;
constexpr int kKinematicMask = kStaticTrigger | kDynamic | kBodyTrigger;
constexpr int kSolids = kStatic | kDynamic | kKinematic;

// Group and mask test, and never two colliders of the same body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    RigidBody* b0 = PhysicsWorld::BodyOf(*static_cast<const btCollisionObject*>(p0->m_clientObject));
    return !b0 || b0 != PhysicsWorld::BodyOf(*static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

// Rays see the objects of the given broadphase groups.
class GroupFilter final : public RayQuery::Filter {
 public:
  explicit GroupFilter(int groups) : groups_(groups) {}
  bool Accept(const btCollisionObject& o) const override {
    return o.getBroadphaseHandle() && (o.getBroadphaseHandle()->m_collisionFilterGroup & groups_) != 0;
  }

 private:
  int groups_;
};

glm::vec3 Diagonal(const glm::quat& q, const glm::vec3& d) {
  glm::mat3 r = glm::mat3_cast(q);
  glm::vec3 out(0.0f);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) out[i] += r[k][i] * r[k][i] * d[k];
  return out;
}

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // compound children awaiting a rebuild
  std::vector<Collider*> idle;                             // registered but without a valid shape
  std::vector<Collider*> rebuild;
  std::vector<Collider*> moved;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bt_(std::make_unique<Bullet>()) {
  bt_->world.setGravity(ToBt(gravity_));
  bt_->world.setForceUpdateAllAabbs(false);
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& a : actions_) bt_->world.removeAction(a.action);
  actions_.clear();
  // Normally empty: components leave before the systems go. Cut the links of any left over.
  for (size_t i = 0; i < statics_.size(); ++i) {
    Collider* c = statics_.at(i);
    bt_->world.removeCollisionObject(c->object_.get());
    c->physics_ = nullptr;
    c->kind_ = Collider::Kind::None;
  }
  for (RigidBody* b : bodies_) {
    for (Collider* c : b->followers_) bt_->world.removeCollisionObject(c->object_.get());
    if (b->inBulletWorld_) bt_->world.removeRigidBody(b->body_.get());
    b->physics_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
  return world.AddSystem<PhysicsWorld>(world);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  bt_->world.setGravity(ToBt(g));
  for (RigidBody* b : bodies_) b->ApplyGravityFlags();
}

bool PhysicsWorld::IsSolid(const btCollisionObject& o) {
  return !(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

RigidBody* PhysicsWorld::BodyOf(const btCollisionObject& o) {
  if (o.getUserIndex() == kUserBody) return static_cast<RigidBody*>(o.getUserPointer());
  if (o.getUserIndex() == kUserCollider) return static_cast<Collider*>(o.getUserPointer())->body_;
  return nullptr;
}

namespace {
Collider* ColliderOf(const btCollisionObject& o, int childIndex) {
  if (o.getUserIndex() == kUserCollider) return static_cast<Collider*>(o.getUserPointer());
  if (o.getUserIndex() != kUserBody) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(o.getCollisionShape());
  int n = compound->getNumChildShapes();
  if (childIndex < 0 || childIndex >= n) {
    if (n != 1) return nullptr;
    childIndex = 0;
  }
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}
}  // namespace

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  c.physics_ = this;
  c.registered_ = true;
  if (!c.dirty_) {
    c.dirty_ = true;
    pending_.push_back(&c);
  }
}

void PhysicsWorld::Unregister(Collider& c, bool notify) {
  if (!c.registered_) return;
  c.registered_ = false;
  if (c.dirty_) {
    std::erase(pending_, &c);
    c.dirty_ = false;
  }
  std::erase(bt_->rebuild, &c);
  Detach(c);
  std::erase(bt_->idle, &c);
  triggers_.Remove(c, notify);
}

void PhysicsWorld::Register(RigidBody& b) {
  b.physics_ = this;
  b.registered_ = true;
  bodies_.push_back(&b);
  // Colliders below it that now belong to it (or still to a closer body: rebuilt the same).
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>())
    if (c->registered_ && c->physics_ == this) Rebuild(*c);
}

void PhysicsWorld::Unregister(RigidBody& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  std::erase(bodies_, &b);
  if (b.body_) {
    b.velocity_ = ToGlm(b.body_->getLinearVelocity());
    b.angularVelocity_ = ToGlm(b.body_->getAngularVelocity());
  }
  std::vector<Collider*> attached = b.shapes_;
  attached.insert(attached.end(), b.followers_.begin(), b.followers_.end());
  DestroyBody(b);
  for (Collider* c : attached) Rebuild(*c);
  b.shapes_.clear();
  b.followers_.clear();
}

void PhysicsWorld::Rebuild(Collider& c) {
  Detach(c);
  std::erase(bt_->idle, &c);
  if (c.registered_ && !c.dirty_) {
    c.dirty_ = true;
    pending_.push_back(&c);
  }
}

RigidBody* PhysicsWorld::ResolveBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->registered_ && b->physics_ == this) return b;
  return nullptr;
}

void PhysicsWorld::Flush() {
  if (flushing_) return;
  flushing_ = true;
  for (RigidBody* b : bodies_)
    if (!b->body_) CreateBody(*b);
  while (!pending_.empty()) {
    std::vector<Collider*> batch;
    batch.swap(pending_);
    for (Collider* c : batch) {
      if (!c->registered_ || !c->dirty_) continue;
      c->dirty_ = false;
      Attach(*c);
    }
  }
  for (RigidBody* b : bodies_)
    if (b->compoundDirty_) RebuildCompound(*b);
  bt_->retired.clear();
  flushing_ = false;
}

void PhysicsWorld::Attach(Collider& c) {
  Transform& t = c.transform();
  RigidBody* body = ResolveBody(c);
  c.body_ = nullptr;
  c.kind_ = Collider::Kind::None;
  glm::vec3 lossy = t.lossyScale();
  c.builtScale_ = glm::abs(lossy);
  auto fields = c.shapeFields();
  std::memcpy(c.builtShape_, fields.data, std::min(fields.size, Collider::kShapeBytes));
  c.builtTrigger_ = c.isTrigger;
  c.builtCenter_ = c.center;
  c.shape_ = c.BuildShape(c.builtScale_);
  if (!c.shape_) {
    // Waits for its designer data to change (see SyncTransforms).
    bt_->idle.push_back(&c);
    return;
  }
  c.watch_.Capture(t, body ? &body->transform() : nullptr);
  c.shape_->setUserPointer(&c);
  glm::quat rot = t.rotation();
  glm::vec3 centre = t.position() + rot * (c.center * lossy);

  if (!body) {
    c.pose_ = centre;
    c.poseRotation_ = rot;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setWorldTransform(btTransform(ToBt(rot), ToBt(centre)));
    obj->setUserPointer(&c);
    obj->setUserIndex(kUserCollider);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setActivationState(ISLAND_SLEEPING);
    c.kind_ = c.isTrigger ? Collider::Kind::StaticTrigger : Collider::Kind::Static;
    bt_->world.addCollisionObject(obj.get(), c.isTrigger ? kStaticTrigger : kStatic,
                                  c.isTrigger ? kStaticTriggerMask : kStaticMask);
    c.object_ = std::move(obj);
    statics_.Add(c);
    return;
  }

  c.body_ = body;
  Transform& bt = body->transform();
  glm::quat inv = glm::inverse(bt.rotation());
  c.pose_ = inv * (centre - bt.position());
  c.poseRotation_ = glm::normalize(inv * rot);
  if (!c.isTrigger && !c.concave()) {
    c.kind_ = Collider::Kind::BodyShape;
    body->shapes_.push_back(&c);
    body->compoundDirty_ = true;
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c.shape_.get());
  obj->setUserPointer(&c);
  obj->setUserIndex(kUserCollider);
  int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  obj->setActivationState(DISABLE_DEACTIVATION);
  glm::quat br = bt.rotation();
  obj->setWorldTransform(btTransform(ToBt(br * c.poseRotation_), ToBt(bt.position() + br * c.pose_)));
  c.kind_ = Collider::Kind::BodyFollower;
  bt_->world.addCollisionObject(obj.get(), c.isTrigger ? kBodyTrigger : kKinematic,
                                c.isTrigger ? kAll : kKinematicMask);
  c.object_ = std::move(obj);
  body->followers_.push_back(&c);
}

void PhysicsWorld::Detach(Collider& c) {
  switch (c.kind_) {
    case Collider::Kind::Static:
    case Collider::Kind::StaticTrigger:
      bt_->world.removeCollisionObject(c.object_.get());
      RemoveStatic(c);
      break;
    case Collider::Kind::BodyShape:
      std::erase(c.body_->shapes_, &c);
      c.body_->compoundDirty_ = true;
      // The compound still points at the shape until it is rebuilt.
      bt_->retired.push_back(std::move(c.shape_));
      break;
    case Collider::Kind::BodyFollower:
      bt_->world.removeCollisionObject(c.object_.get());
      std::erase(c.body_->followers_, &c);
      break;
    case Collider::Kind::None:
      break;
  }
  c.object_.reset();
  c.shape_.reset();
  c.kind_ = Collider::Kind::None;
  c.body_ = nullptr;
  c.childIndex_ = -1;
  c.watch_.Invalidate();
}

void PhysicsWorld::RemoveStatic(Collider& c) { statics_.Remove(c); }

// ---------------------------------------------------------------- bodies

void PhysicsWorld::CreateBody(RigidBody& b) {
  Transform& t = b.transform();
  b.compound_ = std::make_unique<btCompoundShape>();
  b.builtScale_ = glm::abs(t.lossyScale());
  b.com_ = b.comFixed_ ? b.comLocal_ * t.lossyScale() : glm::vec3(0.0f);
  b.localInertia_ = glm::vec3(0.1f);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get(), ToBt(b.localInertia_ * b.mass_));
  b.body_ = std::make_unique<btRigidBody>(info);
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kUserBody);
  b.body_->setActivationState(DISABLE_DEACTIVATION);
  b.ApplyMassProps();
  b.ApplyDamping();
  b.ApplyGravityFlags();
  PushBodyPose(b, true);
  if (!b.kinematic_) {
    b.body_->setLinearVelocity(ToBt(b.velocity_));
    b.body_->setAngularVelocity(ToBt(b.angularVelocity_));
  }
  b.watch_.Capture(t, nullptr);
  ReAdd(b);
}

void PhysicsWorld::DestroyBody(RigidBody& b) {
  for (size_t i = 0; i < actions_.size();) {
    if (actions_[i].body == &b) {
      bt_->world.removeAction(actions_[i].action);
      actions_.erase(actions_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  if (b.inBulletWorld_) bt_->world.removeRigidBody(b.body_.get());
  b.inBulletWorld_ = false;
  b.body_.reset();
  b.compound_.reset();
  b.compoundDirty_ = false;
}

void PhysicsWorld::ReAdd(RigidBody& b) {
  if (!b.body_) return;
  if (b.inBulletWorld_) bt_->world.removeRigidBody(b.body_.get());
  bt_->world.addRigidBody(b.body_.get(), b.kinematic_ ? kKinematic : kDynamic, b.kinematic_ ? kKinematicMask : kAll);
  b.inBulletWorld_ = true;
}

void PhysicsWorld::RebuildCompound(RigidBody& b) {
  b.compoundDirty_ = false;
  if (!b.body_) return;
  std::sort(b.shapes_.begin(), b.shapes_.end(),
            [](const Collider* x, const Collider* y) { return x->creationSeq() < y->creationSeq(); });
  // Volume-weighted centre and inertia per unit of mass (bounding boxes as volumes).
  std::vector<float> volume(b.shapes_.size());
  float total = 0.0f;
  glm::vec3 weighted(0.0f);
  for (size_t i = 0; i < b.shapes_.size(); ++i) {
    btVector3 lo, hi;
    b.shapes_[i]->shape_->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    volume[i] = std::max(e.x() * e.y() * e.z(), 1e-9f);
    total += volume[i];
    weighted += volume[i] * b.shapes_[i]->pose_;
  }
  glm::vec3 com = b.comFixed_ ? b.comLocal_ * b.transform().lossyScale()
                              : (total > 0.0f ? weighted / total : glm::vec3(0.0f));
  glm::vec3 inertia(0.0f);
  auto compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < b.shapes_.size(); ++i) {
    Collider* s = b.shapes_[i];
    s->childIndex_ = static_cast<int>(i);
    compound->addChildShape(btTransform(ToBt(s->poseRotation_), ToBt(s->pose_ - com)), s->shape_.get());
    float w = volume[i] / total;
    btVector3 local;
    s->shape_->calculateLocalInertia(w, local);
    glm::vec3 d = s->pose_ - com;
    inertia += Diagonal(s->poseRotation_, ToGlm(local)) +
               w * glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  }
  if (b.shapes_.empty()) inertia = glm::vec3(0.1f);
  if (b.inBulletWorld_) bt_->world.removeRigidBody(b.body_.get());
  b.inBulletWorld_ = false;
  b.body_->setCollisionShape(compound.get());
  b.compound_ = std::move(compound);
  b.com_ = com;
  b.localInertia_ = inertia;
  b.ApplyMassProps();
  b.ApplyGravityFlags();
  PushBodyPose(b, !b.kinematic_ || !b.smoothMove_);
  PlaceFollowers(b);
  ReAdd(b);
}

void PhysicsWorld::PushBodyPose(RigidBody& b, bool teleport) {
  Transform& t = b.transform();
  glm::quat q = t.rotation();
  btTransform xf(ToBt(q), ToBt(t.position() + q * b.com_));
  b.body_->setWorldTransform(xf);
  if (teleport) {
    b.body_->setInterpolationWorldTransform(xf);
    if (b.kinematic_) {
      b.body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
      b.body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
  }
  if (!b.kinematic_) b.body_->updateInertiaTensor();
}

void PhysicsWorld::PlaceFollowers(RigidBody& b) {
  if (b.followers_.empty() || !b.body_) return;
  const btTransform& xf = b.body_->getWorldTransform();
  glm::quat r = ToGlm(xf.getRotation());
  glm::vec3 p = ToGlm(xf.getOrigin()) - r * b.com_;
  for (Collider* f : b.followers_)
    f->object_->setWorldTransform(btTransform(ToBt(r * f->poseRotation_), ToBt(p + r * f->pose_)));
}

void PhysicsWorld::WriteBack(RigidBody& b) {
  const btTransform& xf = b.body_->getWorldTransform();
  glm::quat q = ToGlm(xf.getRotation());
  Transform& t = b.transform();
  t.SetPosition(ToGlm(xf.getOrigin()) - q * b.com_);
  t.SetRotation(q);
  b.watch_.Capture(t, nullptr);
  PlaceFollowers(b);
}

// ---------------------------------------------------------------- per step

bool PhysicsWorld::ShapeChanged(const Collider& c) const {
  auto fields = c.shapeFields();
  return std::memcmp(fields.data, c.builtShape_, std::min(fields.size, Collider::kShapeBytes)) != 0 ||
         c.isTrigger != c.builtTrigger_ ||
         c.center != c.builtCenter_;
}

void PhysicsWorld::SyncBody(RigidBody& b) {
  Transform& t = b.transform();
  if (b.watch_.Changed(t, nullptr)) {
    glm::vec3 scale = glm::abs(t.lossyScale());
    if (scale != b.builtScale_) {
      b.builtScale_ = scale;
      for (Collider* c : b.shapes_) c->watch_.Invalidate();
      for (Collider* c : b.followers_) c->watch_.Invalidate();
      if (b.comFixed_) b.compoundDirty_ = true;
    }
    PushBodyPose(b, !b.kinematic_ || !b.smoothMove_);
    b.watch_.Capture(t, nullptr);
  }
  b.smoothMove_ = false;
  auto check = [&](Collider* c) {
    Transform& ct = c->transform();
    bool shape = ShapeChanged(*c);
    if (!shape && !c->watch_.Changed(ct, &t)) return;
    if (shape || ResolveBody(*c) != &b || glm::abs(ct.lossyScale()) != c->builtScale_) {
      bt_->rebuild.push_back(c);
      return;
    }
    glm::quat rot = ct.rotation();
    glm::vec3 centre = ct.position() + rot * (c->center * ct.lossyScale());
    glm::quat inv = glm::inverse(t.rotation());
    c->pose_ = inv * (centre - t.position());
    c->poseRotation_ = glm::normalize(inv * rot);
    if (c->kind_ == Collider::Kind::BodyShape)
      b.compound_->updateChildTransform(c->childIndex_,
                                        btTransform(ToBt(c->poseRotation_), ToBt(c->pose_ - b.com_)));
    c->watch_.Capture(ct, &t);
  };
  for (Collider* c : b.shapes_) check(c);
  for (Collider* c : b.followers_) check(c);
  PlaceFollowers(b);
}

void PhysicsWorld::SyncStatic(Collider& c) {
  Transform& t = c.transform();
  bool shape = ShapeChanged(c);
  glm::vec3 lossy = t.lossyScale();
  if (shape || glm::abs(lossy) != c.builtScale_ || ResolveBody(c)) {
    bt_->rebuild.push_back(&c);
    return;
  }
  glm::quat rot = t.rotation();
  glm::vec3 centre = t.position() + rot * (c.center * lossy);
  c.pose_ = centre;
  c.poseRotation_ = rot;
  c.object_->setWorldTransform(btTransform(ToBt(rot), ToBt(centre)));
  bt_->world.updateSingleAabb(c.object_.get());
  statics_.Recapture(c);
}

void PhysicsWorld::SyncTransforms() {
  Flush();
  for (RigidBody* b : bodies_) SyncBody(*b);
  bt_->moved.clear();
  statics_.Collect(bt_->moved);
  for (Collider* c : bt_->moved) SyncStatic(*c);
  for (Collider* c : bt_->idle)
    if (ShapeChanged(*c)) bt_->rebuild.push_back(c);
  if (!bt_->rebuild.empty()) {
    std::vector<Collider*> list;
    list.swap(bt_->rebuild);
    for (Collider* c : list) Rebuild(*c);
  }
  Flush();
}

void PhysicsWorld::OnFixedStep(World& world) {
  SyncTransforms();
  const auto dt = static_cast<btScalar>(world.time().fixedDeltaTime);
  bt_->world.stepSimulation(dt, 0, dt);
  ++steps_;
  for (RigidBody* b : bodies_)
    if (b->body_ && !b->kinematic_) WriteBack(*b);
  CollectContacts();
  triggers_.Dispatch();
}

void PhysicsWorld::CollectContacts() {
  for (RigidBody* b : bodies_) b->contactImpulse_ = 0.0f;
  btCollisionDispatcher& d = bt_->dispatcher;
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject& o0 = *m->getBody0();
    const btCollisionObject& o1 = *m->getBody1();
    if (IsSolid(o0) && IsSolid(o1)) {
      float impulse = 0.0f;
      for (int k = 0; k < points; ++k) impulse += m->getContactPoint(k).getAppliedImpulse();
      if (impulse > 0.0f) {
        if (RigidBody* b = BodyOf(o0)) b->contactImpulse_ += impulse;
        if (RigidBody* b = BodyOf(o1)) b->contactImpulse_ += impulse;
      }
      continue;
    }
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > 0.0f) continue;
      Collider* a = ColliderOf(o0, pt.m_index0);
      Collider* b = ColliderOf(o1, pt.m_index1);
      if (a && b && a != b) triggers_.Found(a, b);
    }
  }
}

// ---------------------------------------------------------------- queries and actions

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           bool hitTriggers) {
  float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
  SyncTransforms();
  bt_->world.updateAabbs();
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction / len * maxDistance);
  RayQuery::Hit found;
  if (!RayQuery::Closest(bt_->world, from, to, GroupFilter(hitTriggers ? kAll : kSolids), found)) return false;
  Collider* c = ColliderOf(*found.object, found.child);
  if (!c) return false;
  hit.collider = c;
  hit.rigidbody = BodyOf(*found.object);
  hit.point = ToGlm(found.point);
  hit.normal = ToGlm(found.normal);
  hit.distance = found.fraction * maxDistance;
  return true;
}

namespace {
// The closest solid hit of a swept sphere, passing through one object's subtree.
class SweepClosest final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepClosest(const btVector3& from, const btVector3& to, const GameObject* ignore)
      : ClosestConvexResultCallback(from, to), ignore_(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return (proxy->m_collisionFilterGroup & kSolids) != 0; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // A result that starts inside the shape tells nothing about where the sphere can go.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = ColliderOf(*r.m_hitCollisionObject, child);
    RigidBody* b = PhysicsWorld::BodyOf(*r.m_hitCollisionObject);
    if (Ignored(c ? &c->gameObject() : nullptr) || Ignored(b ? &b->gameObject() : nullptr)) return m_closestHitFraction;
    collider = c;
    body = b;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Collider* collider = nullptr;
  RigidBody* body = nullptr;

 private:
  bool Ignored(const GameObject* o) const {
    return ignore_ && o && (o == ignore_ || o->transform().IsChildOf(ignore_->transform()));
  }
  const GameObject* ignore_;
};
}  // namespace

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                              float maxDistance, const GameObject* ignore) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
  SyncTransforms();
  bt_->world.updateAabbs();
  const glm::vec3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  btSphereShape sphere(radius);
  SweepClosest found(from, to, ignore);
  bt_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), found);
  if (!found.hasHit()) return false;
  hit.collider = found.collider;
  hit.rigidbody = found.body;
  hit.point = ToGlm(found.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(found.m_hitNormalWorld));
  hit.distance = found.m_closestHitFraction * maxDistance;
  return true;
}

btRigidBody* PhysicsWorld::BulletBody(RigidBody& body) {
  if (!body.registered_ || body.physics_ != this) return nullptr;
  if (!body.body_) Flush();
  return body.body_.get();
}

void PhysicsWorld::AddAction(RigidBody& body, btActionInterface* action) {
  if (!action || HasAction(action)) return;
  actions_.push_back({&body, action});
  bt_->world.addAction(action);
}

void PhysicsWorld::RemoveAction(btActionInterface* action) {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].action == action) {
      bt_->world.removeAction(action);
      actions_.erase(actions_.begin() + static_cast<long>(i));
      return;
    }
}

bool PhysicsWorld::HasAction(const btActionInterface* action) const {
  return std::any_of(actions_.begin(), actions_.end(), [&](const ActionEntry& a) { return a.action == action; });
}

}  // namespace fr
