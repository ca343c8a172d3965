/*
 * Steers two rotations towards a target each frame: the turret's yaw and the gun's pitch. AnglesTo
 * gives the wanted angles relative to the rest pose stored by the first OnEnable; OnUpdate moves
 * yaw and pitch towards them by a limited step and writes them as offsets on the rest rotations.
 */
#include "game/world/robo/TurretAim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace game {

namespace {

// Moves `from` towards `to` by at most `step` (degrees), the short way round for angles.
float Approach(float from, float to, float step) {
  // From 170 to -170 the remainder is 20, not -340, so the turn crosses 180 degrees.
  float d = std::remainder(to - from, 360.0f);
  return from + std::clamp(d, -step, step);
}

}  // namespace

void TurretAim::OnCreate() { WantUpdate(); }

void TurretAim::OnEnable() {
  // Kept from the first enabling: on a later one the turret may already be turned, and that pose
  // would become the rest.
  if (hasRest_) return;
  hasRest_ = true;
  restTurret_ = transform().localRotation();
  if (fr::GameObject* g = Gun.Get()) restGun_ = g->transform().localRotation();
}

glm::vec2 TurretAim::AnglesTo(const glm::vec3& world) const {
  // In the turret's parent frame at its rest pose, so the answer does not depend on where it
  // points now.
  const fr::Transform& t = transform();
  const fr::Transform* parent = t.parent();
  const glm::quat frame = (parent ? parent->rotation() : glm::quat(1, 0, 0, 0)) * restTurret_;
  const glm::vec3 d = glm::inverse(frame) * (world - t.position());
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, std::max(flat, 1e-4f)))};
}

void TurretAim::OnUpdate() {
  const float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0.0f) return;
  fr::GameObject* target = Target.Get();
  if (!target) target = world().FindWithTag(Constants::RoboTag);
  if (!target) {
    onTarget = false;
    return;
  }
  const glm::vec2 want = AnglesTo(target->transform().position() + glm::vec3(0, aimHeight, 0));
  const float wantPitch = std::clamp(want.y, minPitch, maxPitch);
  yaw = std::remainder(Approach(yaw, want.x, turnSpeed * dt), 360.0f);
  pitch = Approach(pitch, wantPitch, turnSpeed * dt);
  transform().SetLocalRotation(restTurret_ * fr::Transform::QuatFromEuler({0, yaw, 0}));
  if (fr::GameObject* g = Gun.Get()) g->transform().SetLocalRotation(restGun_ * fr::Transform::QuatFromEuler({-pitch, 0, 0}));
  // Measured against the unclamped elevation: a target more than aimTolerance beyond the pitch
  // limits is not on target.
  onTarget = std::abs(std::remainder(want.x - yaw, 360.0f)) <= aimTolerance && std::abs(want.y - pitch) <= aimTolerance;
}

}  // namespace game
