#pragma once
// The Bullet simulation of a World, added to it as a WorldSystem on first use (Of).
//
// Each fixed step (OnFixedStep, after the components' OnPhysicsStep): pending colliders and
// bodies are built; the colliders and bodies whose transforms changed since the last step (each
// record watches its transform and queues itself) and the colliders whose designer fields
// describe another shape are brought up to date in Bullet; Bullet steps once by
// time().fixedDeltaTime; awake dynamic bodies write their pose back to their transforms; then
// trigger events are dispatched. Idle static colliders and sleeping bodies cost no sync work.
//
// Ownership. The world keeps one record per registered collider and body (ColliderRecord,
// BodyRecord) with every Bullet object and everything built from the designer data; colliders
// and bodies hold only their settings and the record handed to them, and reach Bullet through
// the world's methods below.
//
// Triggers. A pair of colliders of which at least one is a trigger and at least one belongs to a
// RigidBody (kinematic counts) is inside while their shapes overlap. After each step, exits of
// pairs that ended come first, then every current pair in order gets OnTriggerEnter when it is new
// and OnTriggerStay (so a pair inside for N steps gets exactly N stays, the first in the same step
// as its enter). Pairs are ordered by the colliders' creation order; within a pair the trigger's
// side hears first (the earlier collider when both are triggers). Each side's callbacks go to
// every active and enabled component of the collider's object, then of its body's object when
// that is another object, and receive the other collider. Overlaps are measured at the start of
// each step (positions after the previous step, static and kinematic moves already applied).
// Sleeping bodies keep their pairs: a pair of a sleeping body stays inside (one stay per step)
// until something wakes the body and it moves out.
// A collider that is disabled, deactivated or destroyed while inside gets its exits right away
// from its OnDisable (a destroy: at the end of the frame, when it really goes); until then a
// collider being destroyed gives no enter and no stay. Colliders that overlap without a body on
// either side, and colliders of the same body, are never paired.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsSyncQueue.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/physics/TriggerTracker.h"

class btActionInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace fr {

class Collider;
class GameObject;
class RigidBody;
class World;
struct BodyRecord;
struct ColliderRecord;

class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics, added to it the first time it is asked for.
  static PhysicsWorld& Of(World& world);

  // Gravity for every body that uses it; default (0, -9.81, 0).
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);

  // The closest collider the ray meets within maxDistance. Triggers are skipped unless asked for.
  // Brings Bullet up to date with the transforms first (SyncTransforms). False when nothing is hit
  // or the direction is zero.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = 1e6f, bool hitTriggers = false);
  // The first solid collider a sphere of `radius` meets when swept from `origin` along `direction`
  // up to maxDistance; colliders at or below `ignore` (and their bodies) are passed through.
  // hit.distance is how far the sphere's centre travelled; hit.point is the contact. Brings Bullet
  // up to date first. False when nothing is hit, or the direction, radius or distance is not
  // positive. A sphere that starts inside a collider does not hit it.
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                  float maxDistance, const GameObject* ignore = nullptr);
  // Builds pending colliders and bodies and pushes transform changes to Bullet now (each step does
  // this by itself).
  void SyncTransforms();

  // One physics step (see the top of this file).
  void OnFixedStep(World& world) override;

  // Current trigger pairs (for tests and statistics).
  size_t triggerPairCount() const { return triggers_.size(); }
  // Physics steps taken so far.
  int64_t stepCount() const { return steps_; }
  // Dynamic bodies that Bullet has put to sleep (for tests and statistics).
  size_t sleepingBodyCount() const;

  // --- engine-internal (vehicles and other Bullet users) ---
  btDiscreteDynamicsWorld& bullet();
  // The body's Bullet rigid body, built now if needed; nullptr when it is not active.
  btRigidBody* BulletBody(RigidBody& body);
  // Adds an action stepped with the world; it is taken out automatically when the body's Bullet
  // body goes away (check HasAction before relying on it).
  void AddAction(RigidBody& body, btActionInterface* action);
  void RemoveAction(btActionInterface* action);
  bool HasAction(const btActionInterface* action) const;
  // True for collision objects that push (not triggers); for vehicle wheel rays.
  static bool IsSolid(const btCollisionObject& object);
  // The body a collision object belongs to (its own or a follower's), or nullptr.
  static RigidBody* BodyOf(const btCollisionObject& object);

  // --- engine-internal (colliders and bodies) ---
  // Registers an enabled collider (built at the next flush); the record stays valid until Remove.
  ColliderRecord& Add(Collider& c);
  // Takes the collider out; with `notify` its trigger pairs get their exits now.
  void Remove(ColliderRecord& r, bool notify);
  // The body the collider is built onto, or nullptr.
  RigidBody* AttachedBody(const ColliderRecord& r) const;
  // Registers an enabled body; colliders below it move over to it.
  BodyRecord& Add(RigidBody& b);
  // Takes the body out; its colliders become static or join a body further up.
  void Remove(RigidBody& b);
  // The body's Bullet body if it has been built; never builds.
  btRigidBody* ExistingBulletBody(const RigidBody& b) const;
  // Applies the body's mass, damping, gravity and rotation settings to Bullet and wakes it.
  void ApplySettings(RigidBody& b);
  // Applies a kinematic switch: velocities zeroed, no sweep from the old pose, woken.
  void SwitchKinematic(RigidBody& b);
  // The body's centre of mass changed mode or point; the compound is rebuilt.
  void CentreChanged(RigidBody& b);
  // The centre of mass in the object frame (world units, object axes); zero before it is built.
  glm::vec3 CentreOffset(const RigidBody& b) const;
  // The contact impulse of the last step.
  float ContactImpulse(const RigidBody& b) const;
  // The next pose push of the (kinematic) body sweeps instead of teleporting.
  void SweepNextStep(RigidBody& b);

 private:
  struct Bullet;
  struct ActionEntry {
    RigidBody* body;
    btActionInterface* action;
  };

  static BodyRecord* Record(const RigidBody& b);
  void Flush();
  void Queue(ColliderRecord& r);
  void Attach(ColliderRecord& r);
  void Detach(ColliderRecord& r);
  void Rebuild(ColliderRecord& r);
  BodyRecord* ResolveBody(const Collider& c) const;
  void CreateBody(BodyRecord& b);
  void DestroyBody(BodyRecord& b);
  void RebuildCompound(BodyRecord& b);
  void ReAdd(BodyRecord& b);
  void ApplyMassProps(BodyRecord& b);
  void ApplyDamping(BodyRecord& b);
  void ApplyGravityFlags(BodyRecord& b);
  void ApplyActivation(BodyRecord& b);
  void SyncBody(BodyRecord& b);
  void SyncAttached(ColliderRecord& r);
  void SyncStatic(ColliderRecord& r);
  void CheckShapes();
  void PlaceFollowers(BodyRecord& b);
  void PushBodyPose(BodyRecord& b, bool teleport);
  void WriteBack(BodyRecord& b);
  void WakeAround(const btCollisionObject& o);
  void CollectContacts();

  World& world_;
  std::unique_ptr<Bullet> bt_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  // The description each collider was built with, next to the collider, for the per-step scan
  // that notices designer fields describing another shape (same index as colliders_).
  struct ShapeProbe {
    const Collider* collider;
    ShapeDesc built;
    bool live;  // built or idle; false while waiting to be built
  };
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // unordered (swap-removed)
  std::vector<ShapeProbe> probes_;
  static constexpr size_t kShapeChecksPerStep = 256;
  size_t shapeCursor_ = 0;  // next probe the round of shape checks looks at
  std::vector<std::unique_ptr<BodyRecord>> bodies_;         // in registration order
  std::vector<ColliderRecord*> pending_;
  PhysicsSyncQueue queue_;
  std::vector<ActionEntry> actions_;
  TriggerTracker triggers_;
  int64_t steps_ = 0;
  bool flushing_ = false;
};

}  // namespace fr
