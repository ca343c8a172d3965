/*
 * Keeps a Bullet world in step with the engine's transforms and reports contacts back. Adding or
 * rebuilding a collider only marks its record pending; Flush then builds bodies, attaches
 * colliders and rebuilds dirty compounds, in that order. SyncTransforms flushes, drains the queue
 * of moved records, looks for edited shapes, and flushes again for whatever has to be rebuilt.
 * OnFixedStep runs that sync, steps Bullet, writes poses back and hands touching pairs to the
 * trigger tracker. Ray and sphere queries run the same sync first, so they see current transforms.
 * Records are shared by raw pointer between the lists, so removal has to clear each list.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BroadphaseGroups.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/RigidBody.h"

namespace fr {
namespace {

using namespace broadphase;

// The user index tells which type the untyped user pointer may be cast to. Bullet's default index
// is -1, so an object set up elsewhere without an index matches neither value and is treated as
// having no record.
constexpr int kUserCollider = 1;  // user pointer is a ColliderRecord
constexpr int kUserBody = 2;      // user pointer is a BodyRecord

// Group and mask test, and never two colliders of the same body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both directions must agree: if A's group is in B's mask but B's group is not in A's mask,
    // the pair is refused.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    RigidBody* b0 = PhysicsWorld::BodyOf(*static_cast<const btCollisionObject*>(p0->m_clientObject));
    // Two objects without a body both give null, which must not count as the same body, hence the
    // test of b0 first. A follower and the compound of its own body give the same RigidBody and
    // are refused.
    return !b0 || b0 != PhysicsWorld::BodyOf(*static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

// Rays see the objects of the given broadphase groups.
class GroupFilter final : public RayQuery::Filter {
 public:
  explicit GroupFilter(int groups) : groups_(groups) {}
  bool Accept(const btCollisionObject& o) const override {
    // An object has a broadphase handle only while it is in a Bullet world, so one without a
    // handle is rejected before its group is read.
    return o.getBroadphaseHandle() && (o.getBroadphaseHandle()->m_collisionFilterGroup & groups_) != 0;
  }

 private:
  int groups_;
};

}  // namespace

// Declaration order matters: the world takes pointers to the dispatcher, broadphase, solver and
// configuration, so it comes after them and is destroyed before them.
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // compound children awaiting a rebuild
  std::vector<std::unique_ptr<ColliderRecord>> gone;       // removed records, freed at the next step
  std::vector<ColliderRecord*> rebuild;
  std::vector<ColliderRecord*> colliderBatch;
  std::vector<BodyRecord*> bodyBatch;
  int64_t sleepersStep = -1;  // step at which `sleepers` was counted
  bool sleepers = false;
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bt_(std::make_unique<Bullet>()) {
  bt_->world.setGravity(ToBt(gravity_));
  // With this off Bullet refreshes the boxes of active objects only. Static colliders rest as
  // ISLAND_SLEEPING, so SyncStatic has to update their boxes itself after a move.
  bt_->world.setForceUpdateAllAabbs(false);
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
}

// The records are declared after bt_ and so are destroyed before it. Objects still registered
// would leave the Bullet world with dangling pointers during its own teardown, so they are taken
// out here first.
PhysicsWorld::~PhysicsWorld() {
  for (auto& a : actions_) bt_->world.removeAction(a.action);
  actions_.clear();
  // Normally empty: components leave before the systems go. Take whatever is left out of Bullet.
  for (auto& r : colliders_)
    if (r->object) bt_->world.removeCollisionObject(r->object.get());
  for (auto& b : bodies_)
    if (b->inBulletWorld) bt_->world.removeRigidBody(b->body.get());
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (auto* p = world.GetSystem<PhysicsWorld>()) return *p;
  return world.AddSystem<PhysicsWorld>(world);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  bt_->world.setGravity(ToBt(g));
  // Bullet passes a new world gravity to awake bodies only, so the records are gone through here
  // to reach sleeping ones too.
  for (auto& b : bodies_) {
    ApplyGravityFlags(*b);
    ApplyActivation(*b);
  }
}

bool PhysicsWorld::IsSolid(const btCollisionObject& o) {
  return !(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

namespace {
BodyRecord* BodyRecordOf(const btCollisionObject& o) {
  if (o.getUserIndex() == kUserBody) return static_cast<BodyRecord*>(o.getUserPointer());
  if (o.getUserIndex() == kUserCollider) return static_cast<ColliderRecord*>(o.getUserPointer())->body;
  return nullptr;
}

// Finds the collider behind a contact or hit. A collider's own object answers directly; a body's
// compound needs the child index, since each child shape carries its record as user pointer. With
// an index of -1, a compound of one child still resolves to child 0, while one of three children
// gives nullptr.
ColliderRecord* ColliderOf(const btCollisionObject& o, int childIndex) {
  if (o.getUserIndex() == kUserCollider) return static_cast<ColliderRecord*>(o.getUserPointer());
  if (o.getUserIndex() != kUserBody) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(o.getCollisionShape());
  int n = compound->getNumChildShapes();
  if (childIndex < 0 || childIndex >= n) {
    if (n != 1) return nullptr;
    childIndex = 0;
  }
  return static_cast<ColliderRecord*>(compound->getChildShape(childIndex)->getUserPointer());
}
}  // namespace

RigidBody* PhysicsWorld::BodyOf(const btCollisionObject& o) {
  BodyRecord* r = BodyRecordOf(o);
  return r ? &r->component : nullptr;
}

BodyRecord* PhysicsWorld::Record(const RigidBody& b) { return b.physicsRecord(); }

size_t PhysicsWorld::sleepingBodyCount() const {
  size_t n = 0;
  for (const auto& b : bodies_)
    if (b->body && !b->component.isKinematic() && b->body->getActivationState() == ISLAND_SLEEPING) ++n;
  return n;
}

// ---------------------------------------------------------------- registration

ColliderRecord& PhysicsWorld::Add(Collider& c) {
  // Records live behind unique_ptr, so the raw pointers in pending_, the queue and the user
  // pointers stay valid when colliders_ grows or is reordered. The probe is pushed in the same
  // call to keep both vectors on the same index.
  auto owned = std::make_unique<ColliderRecord>(c, queue_);
  ColliderRecord& r = *owned;
  r.slot = colliders_.size();
  colliders_.push_back(std::move(owned));
  probes_.push_back({&c, ShapeDesc{}, false});
  c.transform().AddObserver(r, 0);
  r.pending = true;
  pending_.push_back(&r);
  return r;
}

void PhysicsWorld::Remove(ColliderRecord& r, bool notify) {
  r.collider.transform().RemoveObserver(r, 0);
  if (r.pending) {
    std::erase(pending_, &r);
    r.pending = false;
  }
  if (r.queued) {
    std::erase(queue_.colliders, &r);
    r.queued = false;
  }
  // The record may already be waiting in the rebuild list, which holds raw pointers.
  std::erase(bt_->rebuild, &r);
  Detach(r);
  // Exits may run callbacks that add or remove other colliders: the slot is read afterwards.
  triggers_.Remove(r, notify);
  size_t slot = r.slot;
  // The record is parked instead of freed, so a pointer still held in a batch being walked stays
  // readable until the next OnFixedStep; its cleared pending flag makes Flush skip it.
  bt_->gone.push_back(std::move(colliders_[slot]));
  // Swap-removal: with A, B, C in slots 0, 1, 2, removing A moves C to slot 0, sets its slot to 0
  // and moves its probe along. Without the probe move CheckShapes would compare C with A's
  // description.
  if (slot + 1 != colliders_.size()) {
    colliders_[slot] = std::move(colliders_.back());
    colliders_[slot]->slot = slot;
    probes_[slot] = probes_.back();
  }
  colliders_.pop_back();
  probes_.pop_back();
}

RigidBody* PhysicsWorld::AttachedBody(const ColliderRecord& r) const { return r.body ? &r.body->component : nullptr; }

BodyRecord& PhysicsWorld::Add(RigidBody& b) {
  bodies_.push_back(std::make_unique<BodyRecord>(b, queue_));
  BodyRecord& r = *bodies_.back();
  b.transform().AddObserver(r, 0);
  // Colliders below it that now belong to it (or still to a closer body: rebuilt the same).
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>())
    if (ColliderRecord* cr = c->physicsRecord()) Rebuild(*cr);
  return r;
}

void PhysicsWorld::Remove(RigidBody& b) {
  BodyRecord* r = Record(b);
  if (!r) return;
  b.transform().RemoveObserver(*r, 0);
  if (r->queued) std::erase(queue_.bodies, r);
  // A copy is needed because Rebuild detaches each collider, and Detach erases it from the very
  // lists being copied. The body record is erased last, since Detach still writes to it through
  // r.body.
  std::vector<ColliderRecord*> attached = r->shapes;
  attached.insert(attached.end(), r->followers.begin(), r->followers.end());
  DestroyBody(*r);
  for (ColliderRecord* c : attached) Rebuild(*c);
  std::erase_if(bodies_, [&](const std::unique_ptr<BodyRecord>& x) { return x.get() == r; });
}

void PhysicsWorld::Queue(ColliderRecord& r) { r.OnTransformChanged(r.collider.transform(), 0); }

// Safe to repeat for one record, as when a move and the shape scan both report it: the second
// Detach finds Kind::None and the pending flag prevents a second entry.
void PhysicsWorld::Rebuild(ColliderRecord& r) {
  Detach(r);
  probes_[r.slot].live = false;
  if (!r.pending) {
    r.pending = true;
    pending_.push_back(&r);
  }
}

// Walks from the collider's own object towards the root and returns the nearest body that has a
// record. A RigidBody without a record is passed over, so the collider can join one further up.
BodyRecord* PhysicsWorld::ResolveBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* b = dynamic_cast<RigidBody*>(comp.get()))
        if (BodyRecord* r = b->physicsRecord()) return r;
  return nullptr;
}

void PhysicsWorld::Flush() {
  // A nested call returns at once; the outer call goes on until pending_ is empty, so records
  // added meanwhile are still attached.
  if (flushing_) return;
  flushing_ = true;
  for (auto& b : bodies_)
    if (!b->body) CreateBody(*b);
  while (!pending_.empty()) {
    std::vector<ColliderRecord*> batch;
    batch.swap(pending_);
    for (ColliderRecord* r : batch) {
      if (!r->pending) continue;
      r->pending = false;
      Attach(*r);
    }
  }
  // Compounds are rebuilt after all attachments, so a body that gained five shapes is rebuilt
  // once. Only then can the retired shapes be freed, because the old compounds pointed at them.
  for (auto& b : bodies_)
    if (b->compoundDirty) RebuildCompound(*b);
  bt_->retired.clear();
  flushing_ = false;
}

void PhysicsWorld::Attach(ColliderRecord& r) {
  Collider& c = r.collider;
  Transform& t = c.transform();
  BodyRecord* body = ResolveBody(c);
  r.body = nullptr;
  r.kind = ColliderRecord::Kind::None;
  glm::vec3 lossy = t.lossyScale();
  // The shape is built with the absolute scale, while the centre keeps the sign. With scale (-2,
  // 1, 1), centre (1, 0, 0) and no rotation, the shape is scaled by 2 and sits at x = -2 from the
  // object.
  r.builtScale = glm::abs(lossy);
  r.built = c.Describe();
  probes_[r.slot].built = r.built;
  // Set before the shape test below, so a collider that produced no shape is still scanned and
  // gets rebuilt once its description changes.
  probes_[r.slot].live = true;
  r.shape = c.BuildShape(r.built, r.builtScale);
  // Without a shape it waits for its designer data to describe another one (CheckShapes).
  if (!r.shape) return;
  r.watch.Capture(t, body ? &body->component.transform() : nullptr);
  r.shape->setUserPointer(&r);
  const bool trigger = r.built.isTrigger;
  glm::quat rot = t.rotation();
  glm::vec3 centre = t.position() + rot * (r.built.center * lossy);

  if (!body) {
    // For a collider without a body the pose is in world space; SyncStatic compares against it to
    // notice a move.
    r.pose = centre;
    r.poseRotation = rot;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    obj->setWorldTransform(btTransform(ToBt(rot), ToBt(centre)));
    obj->setUserPointer(&r);
    obj->setUserIndex(kUserCollider);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Resting keeps static objects out of Bullet's per-step box refresh.
    obj->setActivationState(ISLAND_SLEEPING);
    r.kind = trigger ? ColliderRecord::Kind::StaticTrigger : ColliderRecord::Kind::Static;
    bt_->world.addCollisionObject(obj.get(), trigger ? kStaticTrigger : kStatic,
                                  trigger ? kStaticTriggerMask : kStaticMask);
    r.object = std::move(obj);
    WakeAround(*r.object);
    return;
  }

  r.body = body;
  Transform& bt = body->component.transform();
  // From here the pose is relative to the body: with an unrotated body at (10, 0, 0) and a
  // collider centre at (12, 0, 0), it is (2, 0, 0).
  glm::quat inv = glm::inverse(bt.rotation());
  r.pose = inv * (centre - bt.position());
  r.poseRotation = glm::normalize(inv * rot);
  // Solid convex shapes become children of the body's compound and take part in its motion.
  // Triggers and concave shapes get a collision object of their own that follows the body.
  if (!trigger && !c.concave()) {
    r.kind = ColliderRecord::Kind::BodyShape;
    body->shapes.push_back(&r);
    body->compoundDirty = true;
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(r.shape.get());
  obj->setUserPointer(&r);
  obj->setUserIndex(kUserCollider);
  int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  // A follower must stay active, or Bullet would stop refreshing its box while the body carries it
  // along.
  obj->setActivationState(DISABLE_DEACTIVATION);
  glm::quat br = bt.rotation();
  obj->setWorldTransform(btTransform(ToBt(br * r.poseRotation), ToBt(bt.position() + br * r.pose)));
  r.kind = ColliderRecord::Kind::BodyFollower;
  bt_->world.addCollisionObject(obj.get(), trigger ? kBodyTrigger : kKinematic, trigger ? kAll : kKinematicMask);
  r.object = std::move(obj);
  body->followers.push_back(&r);
}

void PhysicsWorld::Detach(ColliderRecord& r) {
  switch (r.kind) {
    case ColliderRecord::Kind::Static:
    case ColliderRecord::Kind::StaticTrigger:
      // Must come before the removal and the resets below, because it reads the object's shape and
      // transform to find the sleepers resting on it.
      WakeAround(*r.object);
      bt_->world.removeCollisionObject(r.object.get());
      break;
    case ColliderRecord::Kind::BodyShape:
      std::erase(r.body->shapes, &r);
      r.body->compoundDirty = true;
      // The compound still points at the shape until it is rebuilt.
      bt_->retired.push_back(std::move(r.shape));
      break;
    case ColliderRecord::Kind::BodyFollower:
      bt_->world.removeCollisionObject(r.object.get());
      std::erase(r.body->followers, &r);
      break;
    case ColliderRecord::Kind::None:
      break;
  }
  r.object.reset();
  r.shape.reset();
  r.kind = ColliderRecord::Kind::None;
  r.body = nullptr;
  r.childIndex = -1;
  r.watch.Invalidate();
}

// Bodies asleep next to a static collider that appears, moves or goes would not notice it (Bullet
// does not test two resting objects against each other): wake the ones its box touches.
void PhysicsWorld::WakeAround(const btCollisionObject& o) {
  // The bodies are counted once per value of steps_, so moving 500 static colliders between two
  // steps costs one count, and none of them searches the broadphase when nobody sleeps.
  if (bt_->sleepersStep != steps_) {
    bt_->sleepersStep = steps_;
    bt_->sleepers = sleepingBodyCount() > 0;
  }
  if (!bt_->sleepers) return;
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      if (BodyRecord* b = BodyRecordOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject)))
        if (b->body) b->body->activate();
      return true;
    }
  } waker;
  bt_->broadphase.aabbTest(lo, hi, waker);
}

// ---------------------------------------------------------------- per step

void PhysicsWorld::SyncAttached(ColliderRecord& r) {
  BodyRecord& b = *r.body;
  Transform& t = b.component.transform();
  Transform& ct = r.collider.transform();
  if (!r.watch.Changed(ct, &t)) return;
  // A new parent body, another scale or an edited description cannot be handled by moving the
  // shape, so the record goes to the rebuild list. That list is worked off after the queue is
  // drained, since Rebuild changes the lists being used here.
  if (ResolveBody(r.collider) != &b || glm::abs(ct.lossyScale()) != r.builtScale ||
      !(r.collider.Describe() == r.built)) {
    bt_->rebuild.push_back(&r);
    return;
  }
  glm::quat rot = ct.rotation();
  glm::vec3 centre = ct.position() + rot * (r.collider.center * ct.lossyScale());
  glm::quat inv = glm::inverse(t.rotation());
  r.pose = inv * (centre - t.position());
  r.poseRotation = glm::normalize(inv * rot);
  // Compound children are placed relative to the centre of mass, not the object's origin: a pose
  // of (2, 0, 0) with com (0.5, 0, 0) puts the child at (1.5, 0, 0).
  if (r.kind == ColliderRecord::Kind::BodyShape && b.compound)
    b.compound->updateChildTransform(r.childIndex, btTransform(ToBt(r.poseRotation), ToBt(r.pose - b.com)));
  r.watch.Capture(ct, &t);
  PlaceFollowers(b);
  if (b.body) b.body->activate();
}

void PhysicsWorld::SyncStatic(ColliderRecord& r) {
  Transform& t = r.collider.transform();
  glm::vec3 lossy = t.lossyScale();
  // Any body found above it means the collider is no longer static and has to be built onto that
  // body instead.
  if (glm::abs(lossy) != r.builtScale || ResolveBody(r.collider) || !(r.collider.Describe() == r.built)) {
    bt_->rebuild.push_back(&r);
    return;
  }
  glm::quat rot = t.rotation();
  glm::vec3 centre = t.position() + rot * (r.collider.center * lossy);
  if (centre == r.pose && rot == r.poseRotation) return;
  // Called for the old place and again for the new one, so bodies that lose their support and
  // bodies that are newly touched both wake.
  WakeAround(*r.object);
  r.pose = centre;
  r.poseRotation = rot;
  r.object->setWorldTransform(btTransform(ToBt(rot), ToBt(centre)));
  bt_->world.updateSingleAabb(r.object.get());
  WakeAround(*r.object);
}

// Designer fields are plain members, so a change is found by looking. A step looks at up to
// kShapeChecksPerStep colliders, going round: in a world of that many colliders or fewer every
// change is found at the next step, in a larger one within size / kShapeChecksPerStep steps, and
// the cost of a step does not grow with idle colliders. A moved collider is looked at right away.
void PhysicsWorld::CheckShapes() {
  const size_t n = probes_.size();
  const size_t count = std::min(n, kShapeChecksPerStep);
  constexpr size_t kAhead = 8;
  for (size_t k = 0; k < count; ++k) {
    // The cursor carries over between calls. With 1000 probes and the cursor at 900, a call looks
    // at 900 to 999 and then 0 to 155, leaving it at 156. The test also catches a list that shrank
    // since the last call.
    if (shapeCursor_ >= n) shapeCursor_ = 0;
    const size_t i = shapeCursor_++;
    // The scan is bound by memory: fetch the colliders a few probes ahead.
    if (k + kAhead < count) __builtin_prefetch(probes_[(i + kAhead) % n].collider);
    const ShapeProbe& p = probes_[i];
    if (p.live && !(p.collider->Describe() == p.built)) bt_->rebuild.push_back(colliders_[i].get());
  }
}

void PhysicsWorld::SyncTransforms() {
  Flush();
  // Bodies first: their colliders are checked against the body's new pose.
  while (!queue_.bodies.empty() || !queue_.colliders.empty()) {
    bt_->bodyBatch.clear();
    // Swapping leaves an empty queue for records that queue themselves during this pass; the outer
    // loop picks them up. Clearing the flag before the sync is what lets a record be queued again.
    bt_->bodyBatch.swap(queue_.bodies);
    for (BodyRecord* b : bt_->bodyBatch) {
      b->queued = false;
      if (b->body) SyncBody(*b);
    }
    bt_->colliderBatch.clear();
    bt_->colliderBatch.swap(queue_.colliders);
    for (ColliderRecord* r : bt_->colliderBatch) {
      r->queued = false;
      switch (r->kind) {
        case ColliderRecord::Kind::Static:
        case ColliderRecord::Kind::StaticTrigger: SyncStatic(*r); break;
        case ColliderRecord::Kind::BodyShape:
        case ColliderRecord::Kind::BodyFollower: SyncAttached(*r); break;
        case ColliderRecord::Kind::None: break;
      }
    }
  }
  CheckShapes();
  if (!bt_->rebuild.empty()) {
    std::vector<ColliderRecord*> list;
    list.swap(bt_->rebuild);
    // Rebuild only detaches and marks as pending; the Flush that follows attaches the colliders
    // again, before any step or query runs.
    for (ColliderRecord* r : list) Rebuild(*r);
  }
  Flush();
}

void PhysicsWorld::OnFixedStep(World& world) {
  bt_->gone.clear();
  SyncTransforms();
  const auto dt = static_cast<btScalar>(world.time().fixedDeltaTime);
  // With zero substeps Bullet advances by exactly dt in one step, without accumulating or
  // interpolating time.
  bt_->world.stepSimulation(dt, 0, dt);
  ++steps_;
  // Kinematic bodies are left out because their transforms drive Bullet, not the other way round.
  // Poses are written before the trigger callbacks run, so callbacks read the new positions.
  for (auto& b : bodies_)
    if (b->body && !b->component.isKinematic()) WriteBack(*b);
  CollectContacts();
  triggers_.Dispatch();
}

void PhysicsWorld::CollectContacts() {
  for (auto& b : bodies_) b->contactImpulse = 0.0f;
  btCollisionDispatcher& d = bt_->dispatcher;
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject& o0 = *m->getBody0();
    const btCollisionObject& o1 = *m->getBody1();
    // Solid contacts only feed the impulse sums. Two points with impulses 2 and 3 add 5 to each
    // side that has a body, on top of its other contacts in this step.
    if (IsSolid(o0) && IsSolid(o1)) {
      float impulse = 0.0f;
      for (int k = 0; k < points; ++k) impulse += m->getContactPoint(k).getAppliedImpulse();
      if (impulse > 0.0f) {
        if (BodyRecord* b = BodyRecordOf(o0)) b->contactImpulse += impulse;
        if (BodyRecord* b = BodyRecordOf(o1)) b->contactImpulse += impulse;
      }
      continue;
    }
    // A manifold of two resting objects is not refreshed while they rest; its points still hold.
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet keeps points for shapes that are merely close. A distance of 0.02 is skipped, while
      // 0 or -0.01 counts as overlap.
      if (pt.getDistance() > 0.0f) continue;
      ColliderRecord* a = ColliderOf(o0, pt.m_index0);
      ColliderRecord* b = ColliderOf(o1, pt.m_index1);
      if (a && b && a != b) triggers_.Found(a, b);
    }
  }
}

// ---------------------------------------------------------------- queries and actions

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           bool hitTriggers) {
  float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return false;
  SyncTransforms();
  bt_->world.updateAabbs();
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction / len * maxDistance);
  RayQuery::Hit found;
  if (!RayQuery::Closest(bt_->world, from, to, GroupFilter(hitTriggers ? kAll : kSolids), found)) return false;
  ColliderRecord* c = ColliderOf(*found.object, found.child);
  if (!c) return false;
  hit.collider = &c->collider;
  hit.rigidbody = BodyOf(*found.object);
  hit.point = ToGlm(found.point);
  hit.normal = ToGlm(found.normal);
  // The ray ends at maxDistance along the normalised direction, so the fraction scales straight to
  // world units: 0.25 of 40 is 10, whatever the length of the direction passed in.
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
    // For a compound Bullet reports the child index in m_triangleIndex. For a mesh it is a
    // triangle, which does no harm because ColliderOf ignores the index for a collider's own
    // object.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* record = ColliderOf(*r.m_hitCollisionObject, child);
    Collider* c = record ? &record->collider : nullptr;
    RigidBody* b = PhysicsWorld::BodyOf(*r.m_hitCollisionObject);
    if (Ignored(c ? &c->gameObject() : nullptr) || Ignored(b ? &b->gameObject() : nullptr)) return m_closestHitFraction;
    // Bullet reports only results no farther than the current closest one, so the last pair stored
    // here belongs to the hit that the base class keeps.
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
  BodyRecord* r = Record(body);
  if (!r) return nullptr;
  if (!r->body) Flush();
  return r->body.get();
}

btRigidBody* PhysicsWorld::ExistingBulletBody(const RigidBody& body) const {
  BodyRecord* r = Record(body);
  return r ? r->body.get() : nullptr;
}

void PhysicsWorld::AddAction(RigidBody& body, btActionInterface* action) {
  // An action is held once at most, so RemoveAction can stop at the first match.
  if (!action || HasAction(action)) return;
  actions_.push_back({&body, action});
  bt_->world.addAction(action);
  if (BodyRecord* r = Record(body)) {
    ++r->actions;
    ApplyActivation(*r);
  }
}

void PhysicsWorld::RemoveAction(btActionInterface* action) {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].action == action) {
      bt_->world.removeAction(action);
      // The record is looked up before the erase, which destroys the entry naming the body. An
      // action added while the body had no record was never counted, hence the check that the
      // count is above zero.
      BodyRecord* r = Record(*actions_[i].body);
      actions_.erase(actions_.begin() + static_cast<long>(i));
      if (r && r->actions > 0) {
        --r->actions;
        ApplyActivation(*r);
      }
      return;
    }
}

bool PhysicsWorld::HasAction(const btActionInterface* action) const {
  return std::any_of(actions_.begin(), actions_.end(), [&](const ActionEntry& a) { return a.action == action; });
}

}  // namespace fr
