#include "game/missions/robo/combat/EnemyAI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Constants.h"
#include "game/missions/robo/combat/CannonBehavior.h"
#include "game/missions/robo/combat/LookBool.h"
#include "game/world/robo/TurretAim.h"

namespace game {

namespace {
constexpr double kFirstVolleyDelay = 5.0;  // seconds after enabling before the guns may fire
constexpr double kVolleyInterval = 1.5;    // seconds between volleys while in range
// The chase target is handed to the agent again once the robot moved this far from it, so a
// standing robot costs no path request per frame.
constexpr float kRetargetDistance = 0.25f;
constexpr const char* kRunning = "isRunning";
constexpr const char* kShootingLook = "isShooting";  // soldier models raise the rifle
}  // namespace

void EnemyAI::OnEnable() {
  if (Car) transform().SetParent(nullptr, true);
  initialHealth_ = static_cast<float>(Health);
  Agent = gameObject().GetComponent<fr::NavAgent>();
  if (!_anim) _anim = gameObject().GetComponentInChildren<fr::Animator>();
  Meshes.clear();
  for (fr::MeshRenderer* renderer : gameObject().GetComponentsInChildren<fr::MeshRenderer>())
    Meshes.emplace_back(renderer);
  destinationSet_ = false;
  WantUpdate();
  StartSequence(Shooting());
}

void EnemyAI::OnUpdate() {
  fr::GameObject* player = Player.Get();
  if (!player) {
    Player = world().FindWithTag(Constants::RoboTag);
    AimTurretsAt(Player.Get());
    return;
  }
  const glm::vec3 own = transform().position();
  const glm::vec3 target = player->transform().position();
  const float distance = glm::length(target - own);
  if (distance < static_cast<float>(ChasingDistance))
    isAlert_ = true;
  else if (!isAlert_)
    return;
  if (Cardestroyed) return;

  if (distance < static_cast<float>(AttackDistance))
    StandAndShoot();
  else
    Chase(target);

  const glm::vec3 facing(target.x, own.y, target.z);
  const glm::vec3 flat = facing - own;
  if (flat.x * flat.x + flat.z * flat.z > 1e-6f) transform().LookAt(facing);
}

void EnemyAI::AimTurretsAt(fr::GameObject* target) {
  if (!target) return;
  for (TurretAim* turret : gameObject().GetComponentsInChildren<TurretAim>(true))
    if (!turret->Target) turret->Target = target;
}

void EnemyAI::StandAndShoot() {
  if (fr::Animator* anim = _anim.Get()) {
    anim->SetBool(kRunning, false);
    SetLookBool(anim, kShootingLook, true);
  }
  // A gunner standing its ground leaves the crowd until it chases again: it steers nowhere, and
  // the crowd's avoidance of twenty enemies gathered round the robot is most of a fight's cost.
  if (fr::NavAgent* agent = Agent.Get(); agent && agent->enabled()) {
    agent->Stop();
    agent->SetEnabled(false);
    destinationSet_ = false;
  }
  shooting = true;
}

void EnemyAI::Chase(const glm::vec3& target) {
  if (fr::NavAgent* agent = Agent.Get()) {
    agent->SetEnabled(true);
    agent->Resume();
    if (!destinationSet_ || glm::length(target - lastDestination_) > kRetargetDistance) {
      destinationSet_ = agent->SetDestination(target);
      lastDestination_ = target;
    }
  }
  if (fr::Animator* anim = _anim.Get()) {
    anim->SetBool(kRunning, true);
    SetLookBool(anim, kShootingLook, false);
  } else {
    const glm::quat turn = fr::Transform::QuatFromEuler(WheelSpeed);
    for (const fr::Ref<fr::GameObject>& wheel : Wheels)
      if (fr::GameObject* w = wheel.Get()) w->transform().SetLocalRotation(w->transform().localRotation() * turn);
  }
  shooting = false;
}

fr::Sequence EnemyAI::Shooting() {
  co_await fr::Wait(kFirstVolleyDelay);
  for (;;) {
    if (!Cardestroyed && shooting) {
      for (const fr::Ref<CannonBehavior>& gun : Guns)
        if (CannonBehavior* cannon = gun.Get()) cannon->ShotLaser();
      ++volleys_;
      co_await fr::Wait(kVolleyInterval);
    }
    co_await fr::EndOfFrame();
  }
}

void EnemyAI::inflictDamage() {
  fr::GameObject* player = Player.Get();
  if (!player) return;
  if (fr::Animator* anim = player->GetComponent<fr::Animator>()) anim->SetTrigger("GetHit");
}

}  // namespace game
