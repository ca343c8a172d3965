#pragma once
// What a component implements (next to fr::Component) to be hurt by projectiles:
//   class EnemyAI : public fr::Component, public fr::Damageable { void TakeDamage(float) override; };
// A projectile finds it with GetComponent<Damageable>() on the object it hit.
namespace fr {

class Damageable {
 public:
  virtual ~Damageable() = default;
  // Called once per projectile hit with the projectile's damage value.
  virtual void TakeDamage(float damage) = 0;
};

}  // namespace fr
