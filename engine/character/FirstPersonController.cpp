/*
 * Each physics step gathers move input, cuts it to length, zeroes it when movement is off, turns
 * the object, then steers the body's horizontal velocity. The input used is stored before the body
 * is checked, so lastMoveInput and isSprinting stay current even while the body is kinematic.
 * OnCreate has to run first, since it requests the step and supplies a missing body.
 */
#include "engine/character/FirstPersonController.h"

#include <cmath>

#include "engine/character/FreeLookCamera.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"

namespace fr {
namespace {
constexpr float kStickDeadZone = 0.15f;

// Non-finite input counts as no input, since a NaN would otherwise spread into the velocity.
// Shorter vectors keep their length, so a half-pushed stick walks at half speed; (1, 1) becomes
// about (0.71, 0.71), so diagonals are no faster.
glm::vec2 CutToUnit(glm::vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
  const float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}
}  // namespace

void FirstPersonController::OnCreate() {
  if (!gameObject().GetComponent<RigidBody>()) {
    auto* body = gameObject().AddComponent<RigidBody>();
    body->SetMass(70.0f);
  }
  // Applies to a body that was already there as well; such a body keeps its own mass.
  if (RigidBody* body = rigidbody()) body->SetFreezeRotation(true);
  WantPhysicsStep();
}

RigidBody* FirstPersonController::rigidbody() const { return gameObject().GetComponent<RigidBody>(); }

float FirstPersonController::horizontalSpeed() const {
  RigidBody* body = rigidbody();
  if (!body) return 0.0f;
  const glm::vec3 v = body->velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);
}

float FirstPersonController::heading() const {
  if (FreeLookCamera* look = lookCamera.Get()) return look->lookAngle();
  const glm::vec3 f = transform().forward();
  if (std::fabs(f.x) + std::fabs(f.z) < 1e-6f) return 0.0f;
  return glm::degrees(std::atan2(f.x, f.z));
}

void FirstPersonController::ReadPlayerInput(glm::vec2& moveOut, bool& sprintOut) const {
  glm::vec2 m(0.0f);
  bool run = false;
  if (Joystick* stick = joystick.Get(); stick && stick->isActiveAndEnabled()) m += stick->Direction();
  if (Selectable* button = sprintButton.Get(); button && button->isActiveAndEnabled()) run = run || button->isPressed();
  if (auto* input = world().GetSystem<InputState>()) {
    const InputBindings& keys = InputBindings::Of(world());
    if (keys.KeyHeld(*input, InputAction::Forward)) m.y += 1.0f;
    if (keys.KeyHeld(*input, InputAction::Back)) m.y -= 1.0f;
    if (keys.KeyHeld(*input, InputAction::Right)) m.x += 1.0f;
    if (keys.KeyHeld(*input, InputAction::Left)) m.x -= 1.0f;
    const float gx = input->Axis("leftx"), gy = input->Axis("lefty");
    if (std::fabs(gx) > kStickDeadZone) m.x += gx;
    // Subtracted because the axis grows downwards: a stick pushed fully up reads -1 and adds 1
    // forward.
    if (std::fabs(gy) > kStickDeadZone) m.y -= gy;
    run = run || keys.KeyHeld(*input, InputAction::Run) || keys.PadValue(*input, InputAction::Run) > 0.5f;
  }
  moveOut = m;
  sprintOut = run;
}

void FirstPersonController::OnPhysicsStep() {
  glm::vec2 m = move;
  bool run = sprint;
  if (usePlayerInput) ReadPlayerInput(m, run);
  m = CutToUnit(m);
  if (!canMove) m = glm::vec2(0.0f);
  lastMove_ = m;
  lastSprint_ = run && m != glm::vec2(0.0f);

  const float yaw = heading();
  if (turnWithLook && lookCamera) {
    const glm::quat facing = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // q and -q are the same rotation, hence the fabs. Turns below about 0.16 degrees are skipped.
    if (std::fabs(glm::dot(facing, transform().rotation())) < 0.999999f) transform().SetRotation(facing);
  }

  RigidBody* body = rigidbody();
  if (!body || body->isKinematic()) return;
  const float rad = glm::radians(yaw);
  const glm::vec3 forward(std::sin(rad), 0.0f, std::cos(rad));
  const glm::vec3 right(forward.z, 0.0f, -forward.x);
  const float speed = run ? sprintSpeed : walkSpeed;
  const glm::vec3 wanted = (right * m.x + forward * m.y) * speed;

  const glm::vec3 v = body->velocity();
  glm::vec3 horizontal(v.x, 0.0f, v.z);
  const glm::vec3 change = wanted - horizontal;
  // At 40 m/s² and a step of 0.02 s this is 0.8 m/s, so reaching a walk of 4 m/s from rest takes
  // about five steps.
  const float maxChange = acceleration * static_cast<float>(time().deltaTime);
  const float len = glm::length(change);
  // Also catches a change of zero length, which keeps the division below from dividing by zero.
  if (acceleration <= 0.0f || len <= maxChange)
    horizontal = wanted;
  else
    horizontal += change * (maxChange / len);
  body->SetVelocity(glm::vec3(horizontal.x, v.y, horizontal.z));
}

}  // namespace fr
