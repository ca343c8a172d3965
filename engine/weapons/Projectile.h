#pragma once
// A shot in flight. It moves by its velocity each physics step (a kinematic RigidBody, added when
// missing, sweeps it there; gravityScale bends its path) and needs a collider to hit anything (a
// trigger sphere of radius 0.1 is added when the object has none). It is removed, without an
// impact, once `lifetime` seconds of game time have passed.
//
// Hits, from the trigger callbacks after each physics step (the owner's colliders are ignored):
// - a collider whose object carries `targetTag` ("Enemy"): the Damageable of that object (else of
//   its body's object) gets TakeDamage(damage), then the projectile runs its impact;
// - any other solid collider: the impact alone;
// - other triggers: nothing (the projectile flies on).
// A projectile hits at most once: a second collider in the same step or later is ignored.
// The impact (Impact): the impact effect template is copied to the projectile's position (and
// removed after impactEffectLifetime seconds when that is above 0), onImpact is invoked, then the
// projectile is removed when destroyOnImpact is set.
// Each physics step it moves by at most its speed × 0.02 s; targets thinner than that may be
// passed through between two steps.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Event.h"

namespace fr {

class Collider;

class Projectile : public Component {
 public:
  // --- designer fields ---
  float damage = 10.0f;
  float speed = 40.0f;         // m/s along its forward axis, unless launched with a velocity
  float lifetime = 5.0f;       // seconds of game time
  float gravityScale = 0.0f;
  std::string targetTag = "Enemy";
  Ref<GameObject> impactEffect;       // template copied at the impact point; may be empty
  float impactEffectLifetime = 2.0f;  // seconds; 0 or less keeps the copy
  bool destroyOnImpact = true;
  Event onImpact;

  // Starts the flight with this velocity; the owner's colliders (its whole hierarchy) are ignored.
  void Launch(const glm::vec3& velocity, GameObject* owner);
  glm::vec3 velocity() const { return velocity_; }
  GameObject* owner() const { return owner_.Get(); }
  // True once it hit something (damage and impact ran).
  bool hasHit() const { return hit_; }
  // Where the impact happened (the projectile's position then).
  glm::vec3 impactPoint() const { return impactPoint_; }
  // The object that took the damage of the hit, or nullptr.
  GameObject* damagedObject() const { return damaged_.Get(); }
  // Runs the impact at the current position now (once; later calls do nothing).
  void Impact();

  // Adds the kinematic RigidBody and the trigger sphere when missing.
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool Ignores(const Collider& other) const;

  glm::vec3 velocity_{0.0f};
  Ref<GameObject> owner_;
  Ref<GameObject> damaged_;
  glm::vec3 impactPoint_{0.0f};
  double age_ = 0.0;
  bool launched_ = false;
  bool hit_ = false;
  bool impacted_ = false;
};

}  // namespace fr
