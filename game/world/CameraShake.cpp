/*
 * Adds a fading, repeatable offset to a camera's local position. ShakeMain finds or creates the
 * component and passes the request to Shake, which sets the strength and time that OnLateUpdate
 * then uses up. The offset last added stays in applied_, so the next update or OnDisable can take
 * it out again.
 */
#include "game/world/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// A repeatable value in -1..1 for a step and an axis (the same frames give the same shake).
float Jitter(uint32_t step, uint32_t axis) {
  uint32_t h = step * 747796405u + axis * 2891336453u + 12345u;
  h ^= h >> 16;
  h *= 2246822519u;
  h ^= h >> 13;
  // The low 16 bits run from 0 to 65535, which map to -1 and 1.
  return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

}  // namespace

void CameraShake::Shake(float metres, float seconds) {
  if (!(metres > 0.0f) || !(seconds > 0.0f)) return;
  // Compares with the faded strength, not the starting one: 0.18 m with 0.15 of 0.45 s left counts
  // as 0.06 m, so a new 0.1 m shake replaces it.
  const float now = duration_ > 0.0f ? strength * remaining / duration_ : 0.0f;
  if (now >= metres) return;
  strength = metres;
  remaining = duration_ = seconds;
}

bool CameraShake::ShakeMain(fr::World& world, float metres, float seconds) {
  fr::Camera* cam = fr::Camera::Main(world);
  if (!cam) return false;
  CameraShake* shake = cam->gameObject().GetComponent<CameraShake>();
  if (!shake) shake = cam->gameObject().AddComponent<CameraShake>();
  shake->Shake(metres, seconds);
  return true;
}

void CameraShake::OnCreate() { WantLateUpdate(); }

void CameraShake::OnLateUpdate() {
  const float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0.0f) return;
  fr::Transform& t = transform();
  // Without removing the old offset first, successive offsets would add up and the camera would
  // drift.
  glm::vec3 local = t.localPosition() - applied_;
  applied_ = glm::vec3(0.0f);
  if (remaining > 0.0f) {
    remaining = std::max(0.0f, remaining - dt);
    const float amplitude = strength * (duration_ > 0.0f ? remaining / duration_ : 0.0f);
    ++step_;
    applied_ = amplitude * glm::vec3(Jitter(step_, 0), Jitter(step_, 1), 0.3f * Jitter(step_, 2));
    if (remaining <= 0.0f) applied_ = glm::vec3(0.0f);
  }
  t.SetLocalPosition(local + applied_);
}

void CameraShake::OnDisable() {
  transform().SetLocalPosition(transform().localPosition() - applied_);
  applied_ = glm::vec3(0.0f);
  remaining = 0.0f;
}

}  // namespace game
