#pragma once
// The Bullet simulation of a World, added to it as a WorldSystem on first use (Of).
//
// Each fixed step (OnFixedStep, after the components' OnPhysicsStep): pending colliders and
// bodies are built; transforms of static colliders, kinematic bodies and teleported dynamic bodies
// are pushed to Bullet; Bullet steps once by time().fixedDeltaTime; dynamic bodies write their pose
// back to their transforms; then trigger events are dispatched.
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
// A collider that is disabled, deactivated or destroyed while inside gets its exits right away
// from its OnDisable (a destroy: at the end of the frame, when it really goes); until then a
// collider being destroyed gives no enter and no stay. Colliders that overlap without a body on
// either side, and colliders of the same body, are never paired.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/StaticWatchList.h"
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

 private:
  friend class Collider;
  friend class RigidBody;
  struct Bullet;
  struct ActionEntry {
    RigidBody* body;
    btActionInterface* action;
  };

  void Register(Collider& c);
  void Unregister(Collider& c, bool notify);
  void Register(RigidBody& b);
  void Unregister(RigidBody& b);
  void Flush();
  void Attach(Collider& c);
  void Detach(Collider& c);
  void Rebuild(Collider& c);
  RigidBody* ResolveBody(const Collider& c) const;
  void CreateBody(RigidBody& b);
  void DestroyBody(RigidBody& b);
  void RebuildCompound(RigidBody& b);
  void ReAdd(RigidBody& b);
  void SyncBody(RigidBody& b);
  void SyncStatic(Collider& c);
  void PlaceFollowers(RigidBody& b);
  void PushBodyPose(RigidBody& b, bool teleport);
  void WriteBack(RigidBody& b);
  void CollectContacts();
  bool ShapeChanged(const Collider& c) const;
  void RemoveStatic(Collider& c);

  World& world_;
  std::unique_ptr<Bullet> bt_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> pending_;
  std::vector<RigidBody*> bodies_;
  StaticWatchList statics_;
  std::vector<ActionEntry> actions_;
  TriggerTracker triggers_;
  int64_t steps_ = 0;
  bool flushing_ = false;
};

}  // namespace fr
