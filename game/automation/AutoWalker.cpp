/*
 * Walks a character along a planned route by feeding look input to its camera and stick values to
 * the pad. Walk runs once a frame: it replans when needed, tracks the route, turns the look and
 * moves, and starts a side-step when the watch reports no progress. The route, the watch and the
 * side-step timer carry over between frames, while turning, facing and stepping work from the
 * current pose alone.
 */
#include "game/automation/AutoWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/automation/PlayerPad.h"

namespace game {

fr::FreeLookCamera* AutoWalker::LookOf(fr::FirstPersonController& walker) { return walker.lookCamera.Get(); }

void AutoWalker::Reset() {
  route_.Clear();
  watch_.Reset();
  hasGoal_ = false;
  sidestepTime_ = 0.0;
  sidesteps_ = 0;
  arrived_ = false;
  activity_ = "idle";
}

void AutoWalker::TurnLook(fr::FirstPersonController& walker, float yawDegrees, double dt) {
  fr::FreeLookCamera* look = LookOf(walker);
  if (!look) return;
  const float step = kTurnRate * static_cast<float>(dt);
  // One call turns by at most kTurnRate * dt degrees, so a large turn is spread over several
  // frames.
  const float delta = std::clamp(WrapDegrees(yawDegrees - look->lookAngle()), -step, step);
  if (std::fabs(delta) > 0.01f) look->AddLookInput(glm::vec2(delta, 0.0f));
}

void AutoWalker::Move(fr::FirstPersonController& walker, const glm::vec3& direction, float amount, bool sprint,
                      PlayerPad& pad) {
  // The stick moves the character in the frame of its heading: x right, y forward (stick y is down).
  const float heading = glm::radians(walker.heading());
  const glm::vec3 forward(std::sin(heading), 0.0f, std::cos(heading));
  const glm::vec3 right(forward.z, 0.0f, -forward.x);
  // Projecting onto the current heading keeps the walk on course while the body is still turning.
  // At heading 90 degrees, world +x gives (0, 1), a full push forwards.
  glm::vec2 stick(glm::dot(direction, right), glm::dot(direction, forward));
  stick *= amount;
  // Keep both parts past the stick's dead zone or drop them, so the walk keeps its direction.
  for (int i = 0; i < 2; ++i)
    if (std::fabs(stick[i]) < 0.2f) stick[i] = std::fabs(stick[i]) < 0.08f ? 0.0f : std::copysign(0.2f, stick[i]);
  pad.Axis("leftx", std::clamp(stick.x, -1.0f, 1.0f));
  pad.Axis("lefty", std::clamp(-stick.y, -1.0f, 1.0f));
  if (sprint) pad.Key("Left Shift");
}

bool AutoWalker::Face(fr::FirstPersonController& walker, const glm::vec3& point, bool tilt, float tolerance,
                      double dt) {
  fr::FreeLookCamera* look = LookOf(walker);
  const glm::vec3 eye = look ? look->transform().position() : walker.transform().position();
  const glm::vec3 to = point - eye;
  const float yaw = YawOf(to);
  TurnLook(walker, yaw, dt);
  // Judged on the walker's heading, not on the look angle that TurnLook steers, so success waits
  // until the heading itself is within tolerance.
  float yawError = std::fabs(WrapDegrees(yaw - walker.heading()));
  if (!tilt || !look) return yawError <= tolerance;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  // A point 1 m below the eye and 1 m away gives 45 degrees.
  const float wantTilt = glm::degrees(std::atan2(-to.y, std::max(flat, 0.01f)));  // positive looks down
  const float step = kTurnRate * static_cast<float>(dt);
  const float delta = std::clamp(wantTilt - look->tiltAngle(), -step, step);
  if (std::fabs(delta) > 0.01f) look->AddLookInput(glm::vec2(0.0f, delta));
  return yawError <= tolerance && std::fabs(wantTilt - look->tiltAngle()) <= tolerance;
}

void AutoWalker::Step(fr::FirstPersonController& walker, float amount, PlayerPad& pad) {
  const float heading = glm::radians(walker.heading());
  Move(walker, glm::vec3(std::sin(heading), 0.0f, std::cos(heading)), amount, false, pad);
}

void AutoWalker::Strafe(fr::FirstPersonController& walker, float amount, PlayerPad& pad) {
  const float heading = glm::radians(walker.heading());
  // This is the right-hand vector of the heading, so a negative amount strafes left.
  Move(walker, glm::vec3(std::cos(heading), 0.0f, -std::sin(heading)), amount, false, pad);
}

void AutoWalker::Walk(fr::FirstPersonController& walker, const glm::vec3& goal, float arrive, PlayerPad& pad,
                      double dt) {
  const glm::vec3 position = walker.transform().position();
  // A goal that shifts by 0.5 m or less keeps the route and the side-step count; the next replan
  // picks up the shift.
  if (!hasGoal_ || FlatDistance(goal, plannedGoal_) > 0.5f) {
    Reset();
    hasGoal_ = true;
    plannedGoal_ = goal;
    sincePlan_ = 1e9;
  }
  sincePlan_ += dt;
  if (route_.empty() || sincePlan_ > 2.0 || route_.OffRoute(position) > 2.0f) {
    route_.Plan(world_, position, goal);
    sincePlan_ = 0.0;
  }
  route_.Track(position);
  remaining_ = route_.Remaining(position);
  arrived_ = remaining_ <= arrive;
  if (arrived_) {
    activity_ = "standing at the goal";
    watch_.Reset();
    return;
  }
  fr::RigidBody* body = walker.rigidbody();
  if ((body && body->isKinematic()) || !walker.canMove) {
    activity_ = "waiting to be able to walk";
    // Time spent held must not count towards being stuck.
    watch_.Reset();
    return;
  }
  const glm::vec3 ahead = route_.Ahead(1.5f);
  glm::vec3 direction = FlatDirection(ahead - position);
  // With the look-ahead point on top of the walker there is no direction to take, so head straight
  // for the goal.
  if (direction == glm::vec3(0.0f)) direction = FlatDirection(goal - position);
  TurnLook(walker, YawOf(direction), dt);
  if (sidestepTime_ > 0.0) {
    sidestepTime_ -= dt;
    // With direction (0, 0, 1) and side 1 this is (1, 0, 0), a step to the right; the move then
    // leans slightly backwards, away from what blocks the way.
    const glm::vec3 side(direction.z * sidestepSide_, 0.0f, -direction.x * sidestepSide_);
    Move(walker, FlatDirection(side - direction * 0.3f), 1.0f, false, pad);
    activity_ = "side-stepping an obstacle";
    return;
  }
  Move(walker, direction, 1.0f, remaining_ > 6.0f, pad);
  activity_ = "walking";
  if (watch_.Update(remaining_, dt)) {
    ++sidesteps_;
    // The first side-step goes right, the second left, alternating until a new goal resets the
    // count.
    sidestepSide_ = (sidesteps_ % 2 == 0) ? -1.0f : 1.0f;
    sidestepTime_ = 0.8;
    watch_.Reset();
    // Forces a new plan on the next frame, while the side-step is still running.
    sincePlan_ = 1e9;
  }
}

}  // namespace game
