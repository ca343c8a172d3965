/*
 * Moves its object through a list of camera poses and reports the start and the end of the flight
 * once each. Begin copies the shots' world poses a single time, so a shot moved afterwards does
 * not change the flight. OnUpdate then adds up game time, asks Pose for the matching view and
 * calls Finish once Length is reached. Without shots, Begin goes straight to Finish, after
 * OnFlightStart.
 */
#include "game/guidance/CameraFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {
namespace {

// Gives p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the bend, so the path passes through
// each shot.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

// The slope is 0 at both ends, so the turning eases to rest at each shot; u = 0.25 gives about
// 0.16.
float SmoothStep(float u) { return u * u * (3.0f - 2.0f * u); }

}  // namespace

void CameraFlight::OnCreate() { WantUpdate(); }

float CameraFlight::Length() const {
  if (positions_.empty()) return 0.0f;
  // Three shots with the default times last 2 × 3 + 1 = 7 seconds.
  return static_cast<float>(positions_.size() - 1) * std::max(SegmentTime, 0.0f) + std::max(HoldTime, 0.0f);
}

void CameraFlight::Pose(const std::vector<glm::vec3>& positions, const std::vector<glm::quat>& rotations, float segment,
                        float t, glm::vec3& position, glm::quat& rotation) {
  const size_t n = positions.size();
  if (n == 0) return;
  const size_t legs = n - 1;
  // Also keeps a zero segment out of the division below.
  if (legs == 0 || segment <= 0.0f || t >= segment * static_cast<float>(legs)) {
    position = positions.back();
    rotation = rotations.back();
    return;
  }
  const float along = std::max(t, 0.0f) / segment;
  // With 3-second legs, t = 4 falls on leg 1 at u = 0.33; the cap keeps leg + 1 a valid index.
  const size_t leg = std::min(static_cast<size_t>(along), legs - 1);
  const float u = std::clamp(along - static_cast<float>(leg), 0.0f, 1.0f);
  const glm::vec3& p1 = positions[leg];
  const glm::vec3& p2 = positions[leg + 1];
  // The curve's ends continue straight: a mirrored neighbour stands in for the missing one.
  const glm::vec3 p0 = leg > 0 ? positions[leg - 1] : 2.0f * p1 - p2;
  const glm::vec3 p3 = leg + 2 < n ? positions[leg + 2] : 2.0f * p2 - p1;
  position = CatmullRom(p0, p1, p2, p3, u);
  rotation = glm::slerp(rotations[leg], rotations[leg + 1], SmoothStep(u));
}

bool CameraFlight::ChoosePath() {
  for (const fr::Ref<fr::GameObject>& path : Paths) {
    if (!path || !path->activeInHierarchy()) continue;
    fr::Transform& shots = path->transform();
    for (int i = 0; i < shots.childCount(); ++i) {
      positions_.push_back(shots.GetChild(i)->position());
      rotations_.push_back(shots.GetChild(i)->rotation());
    }
    if (!positions_.empty()) return true;
    fr::Log::Error("CameraFlight on " + gameObject().name + ": path " + path->name + " has no shots!!!");
    // An active path without shots ends the search; later paths are not tried.
    return false;
  }
  fr::Log::Error("CameraFlight on " + gameObject().name + " has no active path!!!");
  return false;
}

void CameraFlight::OnStart() { Begin(); }

void CameraFlight::Begin() {
  if (chosen_) return;
  // Set before the event is raised, so a handler that calls Begin again returns at once.
  chosen_ = true;
  const bool flying = ChoosePath();
  OnFlightStart.Invoke();
  if (!flying) Finish();
}

void CameraFlight::Finish() {
  if (finished_) return;
  finished_ = true;
  WantUpdate(false);
  OnFlightEnd.Invoke();
}

void CameraFlight::OnUpdate() {
  if (!chosen_) Begin();
  if (finished_) return;
  // The frame the flight began in shows the first shot; later frames advance first.
  if (fresh_)
    fresh_ = false;
  else
    time_ += static_cast<float>(world().time().deltaTime);
  glm::vec3 position;
  glm::quat rotation;
  Pose(positions_, rotations_, SegmentTime, time_, position, rotation);
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  if (time_ >= Length()) Finish();
}

}  // namespace game
