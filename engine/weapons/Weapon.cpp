/*
 * Decides when a gun fires and spends its ammunition. OnUpdate turns held time into shots through
 * cooldown_, and Fire performs one shot by launching each active launcher. Calling Fire directly
 * leaves the cooldown alone.
 */
#include "engine/weapons/Weapon.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/weapons/Launcher.h"

namespace fr {
namespace {
constexpr double kEpsilon = 1e-9;
constexpr int kMaxShotsPerFrame = 64;
}  // namespace

bool Weapon::isHeld() const {
  if (held) return true;
  if (holdKey.empty()) return false;
  const auto* input = world().GetSystem<InputState>();
  return input && input->GetKey(holdKey);
}

std::vector<Launcher*> Weapon::ActiveLaunchers() const {
  std::vector<Launcher*> out;
  if (launchers.empty()) {
    for (Launcher* l : gameObject().GetComponentsInChildren<Launcher>())
      if (l->isActiveAndEnabled()) out.push_back(l);
    return out;
  }
  for (const Ref<Launcher>& r : launchers)
    if (Launcher* l = r.Get(); l && l->isActiveAndEnabled()) out.push_back(l);
  return out;
}

bool Weapon::Fire() {
  if (!hasAmmunition()) return false;
  const std::vector<Launcher*> active = ActiveLaunchers();
  if (active.empty()) {
    std::string path = gameObject().name;
    for (const Transform* t = transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    Log::Error("Weapon " + path + " has no launcher");
    return false;
  }
  // Without an owner the topmost parent counts as the shooter, so shots ignore the whole
  // hierarchy's colliders.
  GameObject* shooter = owner.Get() ? owner.Get() : &transform().root()->gameObject();
  for (Launcher* l : active) l->Launch(shooter);
  if (!infiniteAmmunition) --ammunition;
  ++shots_;
  onFire.Invoke();
  // Checked after onFire, so a listener that adds rounds there prevents the out-of-ammunition
  // event.
  if (!infiniteAmmunition && ammunition == 0) onOutOfAmmunition.Invoke();
  return true;
}

void Weapon::AddAmmunition(int rounds) {
  if (rounds <= 0) return;
  const long long sum = static_cast<long long>(ammunition) + rounds;
  // A count already above the maximum is kept: with 40 rounds and a maximum of 30, adding 5 leaves
  // 40. The sum is 64-bit so it cannot overflow.
  const long long cap = maxAmmunition > 0 ? std::max<long long>(maxAmmunition, ammunition) : std::numeric_limits<int>::max();
  ammunition = static_cast<int>(std::min(sum, cap));
}

void Weapon::OnUpdate() {
  const double dt = time().deltaTime;
  if (dt <= 0.0) return;
  if (!isHeld()) {
    cooldown_ = std::max(0.0, cooldown_ - dt);
    heldBefore_ = false;
    return;
  }
  const bool pressNow = !heldBefore_;
  heldBefore_ = true;
  if (fireRate <= 0.0f) {
    cooldown_ = 0.0;
    if (pressNow) Fire();
    return;
  }
  // A fresh press starts from zero at the lowest, so time before it earns no extra shots. While
  // held, the cooldown may go negative to carry the debt.
  cooldown_ = pressNow ? std::max(0.0, cooldown_ - dt) : cooldown_ - dt;
  const double interval = 1.0 / fireRate;
  // At 5 shots per second, a cooldown of -0.3 fires at -0.3 and -0.1, then stops at 0.1. The
  // epsilon absorbs rounding in these sums.
  for (int n = 0; cooldown_ <= kEpsilon; ++n) {
    if (n == kMaxShotsPerFrame) {
      cooldown_ = std::max(cooldown_, 0.0);  // the rest of this frame's shots are dropped
      break;
    }
    if (!hasAmmunition() || !Fire()) {
      // Drops the debt, so rounds added later do not set off a burst.
      cooldown_ = std::max(cooldown_, 0.0);
      break;
    }
    cooldown_ += interval;
  }
}

}  // namespace fr
