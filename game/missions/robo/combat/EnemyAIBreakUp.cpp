// EnemyAI: hits, destruction and the break-up into pieces.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/RobotCombat.h"
#include "game/missions/robo/combat/EnemyAI.h"
#include "game/missions/robo/combat/EnemyManager.h"

namespace game {

namespace {
constexpr double kDeathAnimationTime = 0.8;  // seconds a walking enemy plays its death before breaking
constexpr double kPiecesSettle = 0.5;        // seconds after the break-apart ...
constexpr double kPiecesLinger = 5.0;        // ... and then these more until the enemy is removed

// The box a piece collides with: its mesh's bounds (the primitive's size when it draws one).
void FitBox(fr::BoxCollider& box, const fr::MeshRenderer& renderer) {
  if (auto mesh = renderer.mesh()) {
    const glm::vec3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax();
    if (hi.x >= lo.x && hi.y >= lo.y && hi.z >= lo.z) {
      box.size = glm::max(hi - lo, glm::vec3(0.05f));
      box.center = (hi + lo) * 0.5f;
      return;
    }
  }
  box.size = renderer.size;
}
}  // namespace

void EnemyAI::TakeDamage(float damage) {
  fr::Log::Error("Work Here");
  // A projectile's damage comes from content: a value that is no number hurts nothing, and one
  // beyond the int range counts as the largest hit there is.
  if (std::isnan(damage)) return;
  constexpr float kLimit = 2.0e9f;
  Destroy(static_cast<int>(std::lround(std::clamp(damage, -kLimit, kLimit))));
}

void EnemyAI::Destroy(int damage) {
  if (Cardestroyed) return;
  isAlert_ = true;
  const long long left = static_cast<long long>(Health) - damage;  // no overflow for any damage
  Health = static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
  // A designer health of 0 would give no share at all; the bar then reads empty.
  const float share = initialHealth_ > 0.0f ? static_cast<float>(Health) / initialHealth_ : 0.0f;
  fr::GameObject* bar = HealthBar.Get();
  if (bar) bar->transform().SetLocalScale(glm::vec3(1.0f, 1.0f, share));
  if (Health > 0) return;

  if (fr::Animator* anim = _anim.Get()) {
    anim->SetBool("isRunning", false);
    anim->SetBool("isDead", true);
  }
  if (bar)
    if (fr::Transform* frame = bar->transform().parent()) frame->gameObject().SetActive(false);
  Cardestroyed = true;
  shooting = false;
  for (fr::Collider* collider : gameObject().GetComponents<fr::Collider>()) {
    collider->SetEnabled(false);
    world().Destroy(collider);
  }
  if (fr::NavAgent* agent = Agent.Get()) agent->speed = 0.0f;
  StartSequence(BreakUp());
}

fr::Sequence EnemyAI::BreakUp() {
  if (RobotCombat* robot = RobotCombat::Current()) robot->PlayHapticPulse();
  if (EnemyManager* manager = EnemyManager::Instance.Get()) manager->RecalculateEnemies();
  co_await fr::Wait(_anim ? kDeathAnimationTime : 0.0);

  // Each piece leaves the model first, so removing the rig (whose bones may carry the meshes of
  // a model built from parts) takes no piece with it and no animation drags one along; the
  // animator stops, as nothing is left for it to move.
  if (fr::Animator* anim = _anim.Get()) anim->SetEnabled(false);
  fr::Random& random = world().random();
  for (const fr::Ref<fr::MeshRenderer>& mesh : Meshes) {
    fr::MeshRenderer* renderer = mesh.Get();
    if (!renderer) continue;
    fr::GameObject& piece = renderer->gameObject();
    piece.transform().SetParent(nullptr, true);
    if (fr::GameObject* rig = Rig.Get()) world().Destroy(rig);
    fr::RigidBody* body = piece.GetComponent<fr::RigidBody>();
    if (!body) body = piece.AddComponent<fr::RigidBody>();
    body->SetKinematic(false);
    FitBox(*piece.AddComponent<fr::BoxCollider>(), *renderer);
    const glm::vec3 push(random.Range(-1.0f, 1.0f), random.Range(0.0f, 1.0f), random.Range(-1.0f, 1.0f));
    body->AddForce(push * static_cast<float>(Factor), fr::ForceMode::Impulse);
    if (DestroyedMaterial) renderer->SetSharedMaterial(DestroyedMaterial);
    fr::Log::Info("Force Added : " + piece.name);
  }
  co_await fr::Wait(kPiecesSettle);
  co_await fr::Wait(kPiecesLinger);
  for (const fr::Ref<fr::MeshRenderer>& mesh : Meshes)
    if (fr::MeshRenderer* renderer = mesh.Get()) world().Destroy(&renderer->gameObject());
  world().Destroy(&gameObject());
}

}  // namespace game
