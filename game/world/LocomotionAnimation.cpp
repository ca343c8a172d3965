/*
 * Each update turns the horizontal distance moved since the previous one into a smoothed speed,
 * maps that to a state name and plays the state only when it differs.
 */
#include "game/world/LocomotionAnimation.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
constexpr float kEaseSeconds = 0.1f;
}

std::string LocomotionAnimation::StateFor(float speed) const {
  if (speed < walkSpeed) return "Idle";
  if (carrying) return "Carry";
  return speed < runSpeed ? "Walk" : "Run";
}

void LocomotionAnimation::OnCreate() { WantUpdate(); }

void LocomotionAnimation::OnEnable() {
  hasLast_ = false;
  groundSpeed = 0.0f;
}

void LocomotionAnimation::OnUpdate() {
  const float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0.0f) return;
  const glm::vec3 at = transform().position();
  // The first update after enabling measures no movement, so a jump made while disabled does not
  // read as a burst of speed.
  if (!hasLast_) {
    last_ = at;
    hasLast_ = true;
  }
  const glm::vec3 moved = at - last_;
  last_ = at;
  const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
  // Easing that does not depend on frame rate: one 0.1 s frame closes about 63% of the gap, as do
  // two of 0.05 s.
  const float k = 1.0f - std::exp(-dt / kEaseSeconds);
  groundSpeed += (speed - groundSpeed) * k;
  fr::Animator* animator = gameObject().GetComponent<fr::Animator>();
  if (!animator || !animator->controller()) return;
  const std::string state = StateFor(groundSpeed);
  if (!animator->IsInState(state)) animator->Play(state);
}

}  // namespace game
