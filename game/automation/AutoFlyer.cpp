/*
 * Turns the offset between a drone and a target point into stick and trigger values, one frame at
 * a time; turning, forward flight and climbing are worked out separately and can overlap.
 */
#include "game/automation/AutoFlyer.h"

#include <algorithm>
#include <cmath>

#include "engine/character/DroneController.h"
#include "game/automation/PathFollower.h"
#include "game/automation/PlayerPad.h"

namespace game {
namespace {

// Stick values past the gamepad's dead zone, or nothing.
float Stick(float v) { return std::fabs(v) < 0.2f ? (std::fabs(v) < 0.05f ? 0.0f : std::copysign(0.2f, v)) : v; }

// Splits one signed value over two triggers, so they never pull against each other: 0.4 gives
// right 0.4 and left 0.
void Lift(float lift, PlayerPad& pad) {
  pad.Axis("righttrigger", std::clamp(lift, 0.0f, 1.0f));
  pad.Axis("lefttrigger", std::clamp(-lift, 0.0f, 1.0f));
}

}  // namespace

void AutoFlyer::Nudge(float forward, float lift, PlayerPad& pad) {
  pad.Axis("lefty", std::clamp(-forward, -1.0f, 1.0f));  // stick up (negative y) flies forwards
  Lift(lift, pad);
}

void AutoFlyer::Fly(fr::DroneController& drone, const glm::vec3& point, float arrive, PlayerPad& pad) {
  const glm::vec3 position = drone.transform().position();
  const float distance = FlatDistance(position, point);
  const float height = point.y - position.y;
  arrived_ = distance <= arrive && std::fabs(height) <= 0.5f;
  if (arrived_) {
    activity_ = "hovering at the point";
    return;
  }
  const float yaw = SignedYaw(drone.transform().forward(), point - position);
  pad.Axis("leftx", distance > arrive ? Stick(std::clamp(yaw / 40.0f, -1.0f, 1.0f)) : 0.0f);
  float forward = 0.0f;
  // More than 35 degrees off, the drone turns without flying forwards. The 0.25 floor is above
  // Stick's 0.2 threshold, so a slow approach passes unchanged; 3 m away gives 0.5.
  if (distance > arrive && std::fabs(yaw) < 35.0f) forward = std::clamp(distance / 6.0f, 0.25f, 1.0f);
  pad.Axis("lefty", -Stick(forward));
  Lift(height / 2.0f, pad);
  activity_ = "flying";
}

}  // namespace game
