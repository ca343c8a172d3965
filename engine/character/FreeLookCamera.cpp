/*
 * Keeps two angles as the source of truth and rebuilds the rotations of rig and pivot from them. A
 * late update drains the queued input, adds stick and mouse look, limits the angles, applies them,
 * moves the rig and places the camera last, because its spot depends on the steps before. The
 * player's settings are read on enabling, so a later change waits until the camera is next
 * enabled.
 */
#include "engine/character/FreeLookCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/device/Cursor.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"

namespace fr {
namespace {
constexpr float kStickDeadZone = 0.15f;

// fmod leaves less than a full turn either way, so one correction is enough: 190 becomes -170, and
// 540 becomes 180.
float WrapDegrees(float d) {
  if (!std::isfinite(d)) return 0.0f;
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float Stick(float v) { return std::fabs(v) <= kStickDeadZone ? 0.0f : v; }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat Tilt(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
}  // namespace

void FreeLookCamera::OnCreate() {
  WantLateUpdate();
  if (anglesSet_) {  // set before creation (scene files): keep them, now that the pivot is known
    ApplyRotation();
    return;
  }
  const glm::vec3 forward = transform().forward();
  if (std::fabs(forward.x) + std::fabs(forward.z) > 1e-6f)
    lookAngle_ = glm::degrees(std::atan2(forward.x, forward.z));
  if (GameObject* p = pivot.Get()) {
    const glm::vec3 f = p->transform().localRotation() * glm::vec3(0, 0, 1);
    // Tilt turns +Z to y = -sin(tilt), so the arcsine of -f.y recovers the angle: f.y = -0.5 gives
    // 30 degrees. The inner clamp keeps rounding errors inside the arcsine's domain.
    tiltAngle_ = std::clamp(glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f))), -tiltMin, tiltMax);
  }
}

void FreeLookCamera::OnEnable() {
  ReadSettings();
  if (lockCursor) Cursor::Of(world()).Lock(true);
}

void FreeLookCamera::OnDisable() {
  // A lock taken with the toggle key is freed here even when lockCursor is off.
  if (lockCursor || lockedByToggle_) Cursor::Of(world()).Lock(false);
  lockedByToggle_ = false;
}

void FreeLookCamera::ReadSettings() {
  const Settings& settings = Settings::Of(world());
  userSensitivity_ = 1.0f;
  // NaN as the default tells a missing setting from a number out of range: a missing one quietly
  // reads 1, while 20 logs the warning.
  const double v = settings.GetDouble(kSensitivitySetting, std::nan(""));
  const bool text = settings.GetString(kSensitivitySetting, "\x01") != "\x01";  // a number written as text
  if (std::isfinite(v) && v >= 0.05 && v <= 10.0)
    userSensitivity_ = static_cast<float>(v);
  else if (!std::isnan(v) || text)
    Log::Warning(std::string("Setting ") + kSensitivitySetting + " must be a number from 0.05 to 10; using 1");
  userInvertY_ = settings.GetBool(kInvertYSetting, false);
}

glm::vec2 FreeLookCamera::MouseLook() {
  World& w = world();
  auto* cursor = w.GetSystem<Cursor>();
  auto* input = w.GetSystem<InputState>();
  if (input && !lockToggleKey.empty() && input->GetKeyDown(lockToggleKey)) {
    Cursor& c = Cursor::Of(w);
    c.Lock(!c.locked());
    lockedByToggle_ = c.locked();
    // The lookup above may have found no cursor before Of was called; refreshing the pointer lets
    // a new lock count in this same frame.
    cursor = &c;
  }
  if (!cursor) return glm::vec2(0.0f);
  const bool held = input && !holdToLookKey.empty() && input->GetKey(holdToLookKey);
  if (!held && !cursor->locked()) return glm::vec2(0.0f);
  // Motion is already a distance for the frame, so unlike the stick it isn't scaled by deltaTime;
  // 100 pixels at the default sensitivities turn 15 degrees.
  glm::vec2 look = cursor->motion() * pointerSensitivity * userSensitivity_;
  if (userInvertY_) look.y = -look.y;
  return look;
}

void FreeLookCamera::SetLookAngle(float degrees) {
  anglesSet_ = true;
  lookAngle_ = WrapDegrees(degrees);
  ApplyRotation();
}

void FreeLookCamera::SetTiltAngle(float degrees) {
  // std::clamp would let a NaN through, so non-finite angles become level; infinity does too,
  // instead of going to a limit.
  if (!std::isfinite(degrees)) degrees = 0.0f;
  anglesSet_ = true;
  tiltAngle_ = std::clamp(degrees, -std::max(0.0f, tiltMin), std::max(0.0f, tiltMax));
  ApplyRotation();
}

// The tilt acts first, about X, and the yaw then turns the result about the world's up axis, so
// the view gets no roll.
glm::quat FreeLookCamera::viewRotation() const { return Yaw(lookAngle_) * Tilt(tiltAngle_); }

void FreeLookCamera::ApplyRotation() {
  GameObject* p = pivot.Get();
  // A pivot that is the rig itself counts as none; otherwise the tilt would overwrite the yaw just
  // set.
  if (p && p != &gameObject()) {
    transform().SetRotation(Yaw(lookAngle_));
    p->transform().SetLocalRotation(Tilt(tiltAngle_));
  } else {
    transform().SetRotation(viewRotation());
  }
}

void FreeLookCamera::SnapToTarget() {
  if (GameObject* t = target.Get()) transform().SetPosition(t->transform().position());
}

void FreeLookCamera::OnLateUpdate() {
  glm::vec2 look = pendingLook_;
  // Cleared as it is taken, so queued degrees turn the rig once; they count even while
  // usePlayerInput is off.
  pendingLook_ = glm::vec2(0.0f);
  if (usePlayerInput) {
    if (auto* input = world().GetSystem<InputState>()) {
      const float dt = static_cast<float>(time().deltaTime);
      look += glm::vec2(Stick(input->Axis("rightx")), Stick(input->Axis("righty"))) * stickTurnSpeed * dt;
    }
    look += MouseLook();
  }
  // Covers queued input too. For the mouse it comes on top of the player's own inversion, so both
  // together cancel out.
  if (invertTilt) look.y = -look.y;
  if (look != glm::vec2(0.0f)) {
    lookAngle_ = WrapDegrees(lookAngle_ + look.x);
    tiltAngle_ = std::clamp(tiltAngle_ + look.y, -std::max(0.0f, tiltMin), std::max(0.0f, tiltMax));
  }
  ApplyRotation();

  if (GameObject* t = target.Get()) {
    const glm::vec3 goal = t->transform().position();
    const float dt = static_cast<float>(time().deltaTime);
    if (followSharpness <= 0.0f) {
      transform().SetPosition(goal);
    } else {
      // Exponential easing closes the same share of the gap per second at any frame rate:
      // sharpness 10 over 0.02 s covers about 18%.
      const float k = 1.0f - std::exp(-followSharpness * dt);
      transform().SetPosition(glm::mix(transform().position(), goal, k));
    }
  }
  if (GameObject* cam = camera.Get()) KeepCameraClear(*cam);
}

void FreeLookCamera::KeepCameraClear(GameObject& cam) {
  if (&cam == &gameObject()) return;
  // The spot is recorded before the camera is first moved here. Reading it again later would take
  // a pulled-in position for the wanted one, and the camera would not return.
  if (cameraSeen_.Get() != &cam) {
    cameraSeen_ = &cam;
    cameraLocal_ = cam.transform().localPosition();
  }
  const Transform* parent = cam.transform().parent();
  const glm::vec3 wanted = parent ? parent->TransformPoint(cameraLocal_) : cameraLocal_;
  GameObject* p = pivot.Get();
  const glm::vec3 from = (p ? p : &gameObject())->transform().position();
  glm::vec3 placed = wanted;
  const glm::vec3 toCamera = wanted - from;
  const float reach = glm::length(toCamera);
  if (auto* physics = world().GetSystem<PhysicsWorld>(); physics && reach > 1e-4f) {
    RaycastHit hit;
    if (physics->SphereCast(from, std::max(cameraRadius, 0.01f), toCamera, hit, reach, target.Get()))
      placed = from + toCamera / reach * hit.distance;
  }
  cam.transform().SetPosition(placed);
}

}  // namespace fr
