/*
 * Each physics step runs one chain: gather the controls, clamp them, turn, ease velocity_ towards
 * the wanted velocity, limit the height, move, then report first use. velocity_ persists between
 * steps as the drone's momentum, but with a dynamic body it is read back from the body first, so
 * outside changes such as collisions are kept.
 */
#include "engine/character/DroneController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"

namespace fr {
namespace {
constexpr float kStickDeadZone = 0.15f;
constexpr float kUseThreshold = 0.1f;

// std::clamp would let NaN through, and it would then stay in velocity_.
float Clamp1(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
// Values past the dead zone are not rescaled: 0.15 gives 0, 0.16 stays 0.16.
float Stick(float v) { return std::fabs(v) <= kStickDeadZone ? 0.0f : v; }
bool Pressed(const Ref<Selectable>& s) {
  Selectable* b = s.Get();
  return b && b->isActiveAndEnabled() && b->isPressed();
}
}  // namespace

void DroneController::OnCreate() { WantPhysicsStep(); }

void DroneController::Stop() {
  velocity_ = glm::vec3(0.0f);
  last_ = glm::vec3(0.0f);
  // Clearing these keeps code-driven controls from setting the drone off again at the next step.
  lift = steer = forward = 0.0f;
  if (RigidBody* body = gameObject().GetComponent<RigidBody>(); body && !body->isKinematic()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

glm::vec3 DroneController::ReadPlayerControls() const {
  glm::vec3 c(0.0f);  // x steer, y lift, z forward
  if (Joystick* stick = joystick.Get(); stick && stick->isActiveAndEnabled()) {
    c.x += stick->Horizontal();
    c.z += stick->Vertical();
  }
  if (Pressed(upButton)) c.y += 1.0f;
  if (Pressed(downButton)) c.y -= 1.0f;
  if (auto* input = world().GetSystem<InputState>()) {
    const InputBindings& keys = InputBindings::Of(world());
    if (keys.KeyHeld(*input, InputAction::FlyUp)) c.y += 1.0f;
    if (keys.KeyHeld(*input, InputAction::FlyDown)) c.y -= 1.0f;
    c.y += keys.PadValue(*input, InputAction::FlyUp) - keys.PadValue(*input, InputAction::FlyDown);
    if (keys.KeyHeld(*input, InputAction::Right)) c.x += 1.0f;
    if (keys.KeyHeld(*input, InputAction::Left)) c.x -= 1.0f;
    c.x += Stick(input->Axis("leftx"));
    if (keys.KeyHeld(*input, InputAction::Forward)) c.z += 1.0f;
    if (keys.KeyHeld(*input, InputAction::Back)) c.z -= 1.0f;
    c.z -= Stick(input->Axis("lefty"));
  }
  return c;
}

// Receives the controls after clamping and the canControl check, so a drone that may not be
// controlled reports nothing.
void DroneController::ReportFirstUse(const glm::vec3& c) {
  // Flags are set before the calls, so a listener that flies the drone cannot fire a hook twice.
  const bool up = !upUsed_ && c.y > kUseThreshold;
  const bool turn = !steerUsed_ && std::fabs(c.x) > kUseThreshold;
  const bool ahead = !forwardUsed_ && std::fabs(c.z) > kUseThreshold;
  upUsed_ = upUsed_ || up;
  steerUsed_ = steerUsed_ || turn;
  forwardUsed_ = forwardUsed_ || ahead;
  if (up) onFirstUp.Invoke();
  if (turn) onFirstSteer.Invoke();
  if (ahead) onFirstForward.Invoke();
}

void DroneController::OnPhysicsStep() {
  glm::vec3 c = usePlayerInput ? ReadPlayerControls() : glm::vec3(steer, lift, forward);
  c = glm::vec3(Clamp1(c.x), Clamp1(c.y), Clamp1(c.z));
  if (!canControl) c = glm::vec3(0.0f);
  // Stored before the check on dt, so lastControls() is current even for a step of zero length.
  last_ = c;

  const float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0.0f) return;
  RigidBody* body = gameObject().GetComponent<RigidBody>();
  const bool dynamic = body && !body->isKinematic();
  if (dynamic) {
    if (body->useGravity()) body->SetUseGravity(false);
    velocity_ = body->velocity();
  }

  // Turn first, so the forward motion of this step follows the new heading.
  const glm::vec3 f = transform().forward();
  float yaw = (std::fabs(f.x) + std::fabs(f.z) < 1e-6f) ? 0.0f : std::atan2(f.x, f.z);
  if (c.x != 0.0f) {
    yaw += glm::radians(c.x * turnSpeed * dt);
    // Built from yaw alone, so steering also levels any pitch or roll. Full steer at 90 degrees
    // per second turns 1.8 degrees in a 0.02 s step.
    const glm::quat rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    if (body && body->isKinematic())
      body->MoveRotation(rotation);
    else
      transform().SetRotation(rotation);
  }

  const glm::vec3 heading(std::sin(yaw), 0.0f, std::cos(yaw));
  const glm::vec3 wanted = heading * (c.z * forwardSpeed) + glm::vec3(0, c.y * climbSpeed, 0);
  const glm::vec3 change = wanted - velocity_;
  const float maxChange = acceleration * dt;
  const float len = glm::length(change);
  // Acceleration 12 and a 0.02 s step allow a change of 0.24 m/s, so reaching 10 m/s from rest
  // takes 42 steps. A zero change also ends here, before the division by len.
  if (acceleration <= 0.0f || len <= maxChange)
    velocity_ = wanted;
  else
    velocity_ += change * (maxChange / len);

  // Height limits: no velocity that leaves them.
  const glm::vec3 p = transform().position();
  // Limits given in the wrong order still form a valid range.
  const float lo = std::min(minHeight, maxHeight), hi = std::max(minHeight, maxHeight);
  if (p.y + velocity_.y * dt > hi)
    velocity_.y = (hi - p.y) / dt;
  else if (p.y + velocity_.y * dt < lo)
    velocity_.y = (lo - p.y) / dt;

  if (dynamic) {
    body->SetVelocity(velocity_);
    body->SetAngularVelocity(glm::vec3(0.0f));
  } else if (body) {
    body->MovePosition(p + velocity_ * dt);
  } else {
    transform().SetPosition(p + velocity_ * dt);
  }
  // Comes last, so a listener that calls Stop is not overruled by the rest of this step.
  ReportFirstUse(c);
}

}  // namespace fr
