#include "game/missions/robo/combat/AddForce.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Constants.h"
#include "game/core/RobotCombat.h"

namespace game {

namespace {
constexpr float kStepLength = 1.0f;     // units a projectile homes per physics step
constexpr double kRemoveDelay = 0.15;   // seconds from the first contact to removal
}  // namespace

void AddForce::OnCreate() {
  fr::GameObject& o = gameObject();
  if (!o.GetComponent<fr::Collider>()) {
    auto* sphere = o.AddComponent<fr::SphereCollider>();
    sphere->radius = 0.25f;
    sphere->isTrigger = true;
  }
  if (!o.GetComponent<fr::RigidBody>()) {
    auto* body = o.AddComponent<fr::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
  player = world().FindWithTag(Constants::RoboTag);
  WantPhysicsStep();
}

void AddForce::OnPhysicsStep() {
  if (!player) player = world().FindWithTag(Constants::RoboTag);
  const fr::GameObject* target = player.Get();
  if (!target) return;
  const glm::vec3 aim = target->transform().position() + offset;
  const glm::vec3 from = transform().position();
  const glm::vec3 delta = aim - from;
  const float distance = glm::length(delta);
  const glm::vec3 next = distance < kStepLength ? aim : from + delta * (kStepLength / distance);
  fr::RigidBody* body = gameObject().GetComponent<fr::RigidBody>();
  if (body && body->isKinematic())
    body->MovePosition(next);
  else
    transform().SetPosition(next);
}

void AddForce::OnTriggerEnter(fr::Collider& other) {
  // The first contact of any kind sets the removal; only the first robot contact hurts, so a
  // robot made of several tagged colliders loses DamageAmount once per projectile.
  if (!removing_) {
    removing_ = true;
    world().Destroy(&gameObject(), kRemoveDelay);
  }
  if (!hit_ && other.CompareTag(Constants::RoboTag)) {
    hit_ = true;
    if (RobotCombat* robot = RobotCombat::Current()) {
      robot->PlayerDamage(DamageAmount);
      robot->PlayHapticPulse();
    } else {
      fr::Log::Error("RoboModeManager Not Initialized");
    }
  }
}

void AddForce::destroy() { world().Destroy(&gameObject()); }

}  // namespace game
