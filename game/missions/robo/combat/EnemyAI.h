#pragma once
// EnemyAI: a walking soldier or an armed vehicle. It waits until the robot comes within
// ChasingDistance, then chases it on the navigation mesh for good; within AttackDistance it stops
// and its guns fire a volley every 1.5 s (never in its first 5 s after being enabled). While it
// stands and shoots, its navigation agent is disabled (out of the crowd); it rejoins to chase.
// Hits lower Health and the bar over it; at 0 it breaks into pieces that fly apart, and it is
// removed with them.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/weapons/Damageable.h"

namespace fr {
class Animator;
class Material;
class MeshRenderer;
class NavAgent;
}  // namespace fr

namespace game {

class CannonBehavior;

class EnemyAI : public fr::Component, public fr::Damageable {
 public:
  // The target; looked up by the tag "Player Robo" while empty.
  fr::Ref<fr::GameObject> Player;
  // Distance (straight-line, "less than") at which it becomes alert.
  int ChasingDistance = 30;
  // Distance within which it stops and shoots.
  int AttackDistance = 15;
  // Walking enemies have one (taken from the object or below it when empty); vehicles do not.
  fr::Ref<fr::Animator> _anim;
  // Given to every piece when it breaks apart.
  std::shared_ptr<fr::Material> DestroyedMaterial;
  // Set when Health reaches 0.
  bool Cardestroyed = false;
  // Every renderer of the enemy, collected each time it is enabled.
  std::vector<fr::Ref<fr::MeshRenderer>> Meshes;
  // Skeleton or frame, removed when it breaks apart (the pieces leave it first).
  fr::Ref<fr::GameObject> Rig;
  // Impulse scale of the break-apart.
  int Factor = 5;
  // Its guns.
  std::vector<fr::Ref<CannonBehavior>> Guns;
  // In attack range: the guns fire.
  bool shooting = false;
  // Current health; the designer value is the starting health.
  int Health = 100;
  // The bar over it: local scale (1, 1, share of health left); its parent is the bar's frame.
  fr::Ref<fr::GameObject> HealthBar;
  // Euler degrees added to each wheel per frame while driving (in the wheel's own axes).
  glm::vec3 WheelSpeed{0.0f};
  // Wheels of a vehicle enemy.
  std::vector<fr::Ref<fr::GameObject>> Wheels;
  // A vehicle: it leaves its parent object when enabled.
  bool Car = false;

  // Each enable: a vehicle leaves its parent, the starting health is taken, the agent, animator
  // and renderers are collected, and the shooting sequence is started 5 s of game time later.
  void OnEnable() override;
  // Alertness, chase or attack, and facing the target (see the header comment).
  void OnUpdate() override;

  // Takes `damage` (Health never below 0) and becomes alert; at 0 it is destroyed and breaks up.
  // Hits on a destroyed enemy are ignored.
  void Destroy(int damage);
  // A weapon-kit projectile hit: logs "Work Here", then Destroy with the damage rounded.
  void TakeDamage(float damage) override;
  // The player's hit reaction: its animator (when it has one) gets the trigger "GetHit".
  void inflictDamage();

  // True once it became alert (it never calms down).
  bool isAlert() const { return isAlert_; }
  // Health when it was last enabled.
  float initialHealth() const { return initialHealth_; }
  // Volleys fired since it was created.
  int volleys() const { return volleys_; }

 private:
  fr::Sequence Shooting();
  fr::Sequence BreakUp();
  void Chase(const glm::vec3& target);
  void StandAndShoot();
  // Hands the target to the turrets of its model that have none, so they need not look it up.
  void AimTurretsAt(fr::GameObject* target);

  float initialHealth_ = 0.0f;
  bool isAlert_ = false;
  fr::Ref<fr::NavAgent> Agent;
  int volleys_ = 0;
  bool destinationSet_ = false;
  glm::vec3 lastDestination_{0.0f};
};

}  // namespace game
