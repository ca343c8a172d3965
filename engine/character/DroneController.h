#pragma once
// Flies a drone: lift (up/down), steering (turning about +Y) and forward (along its heading).
// Each physics step it reads its controls (from the player's devices while usePlayerInput is
// set, else `lift`, `steer` and `forward` as code left them), eases its velocity towards
// (heading × forward × forwardSpeed, lift × climbSpeed) by at most `acceleration` × step, turns
// by steer × turnSpeed × step, and keeps its height within minHeight..maxHeight. A dynamic
// RigidBody on the object is driven through its velocity (gravity switched off); otherwise the
// transform is moved (a kinematic body sweeps there).
//
// Player controls, summed and clamped to -1..1:
// - lift: the up button pressed +1, the down button pressed -1; keys "E"/"Space" up,
//   "Q"/"Left Ctrl" down; gamepad "righttrigger" up, "lefttrigger" down;
// - steer: the joystick's x; keys "A"/"Left", "D"/"Right"; gamepad "leftx" (dead zone 0.15);
// - forward: the joystick's y; keys "W"/"Up", "S"/"Down"; gamepad "lefty" (down is backwards).
//
// First use: the first step in which the controls lift upwards, steer, or fly forwards or
// backwards (|value| above 0.1) invokes onFirstUp, onFirstSteer or onFirstForward, each once for
// the life of the component (or until ResetFirstUse).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Event.h"

namespace fr {

class Joystick;
class RigidBody;
class Selectable;

class DroneController : public Component {
 public:
  // --- designer fields ---
  float forwardSpeed = 10.0f;  // m/s at full forward
  float climbSpeed = 4.0f;     // m/s at full lift
  float turnSpeed = 90.0f;     // degrees per second at full steer
  float acceleration = 12.0f;  // m/s²; 0 or less reaches the wanted velocity at once
  float minHeight = -1e6f;     // world y limits of the drone's origin
  float maxHeight = 1e6f;
  Ref<Joystick> joystick;
  Ref<Selectable> upButton;
  Ref<Selectable> downButton;
  bool canControl = true;      // off: all controls read as 0 (the drone slows to a hover)
  bool usePlayerInput = true;
  // Controls of the coming step when usePlayerInput is off, -1..1.
  float lift = 0.0f;
  float steer = 0.0f;
  float forward = 0.0f;

  Event onFirstUp;
  Event onFirstSteer;
  Event onFirstForward;

  // Controls used in the last step (x steer, y lift, z forward).
  glm::vec3 lastControls() const { return last_; }
  // The drone's current velocity, m/s.
  glm::vec3 velocity() const { return velocity_; }
  bool upUsed() const { return upUsed_; }
  bool steerUsed() const { return steerUsed_; }
  bool forwardUsed() const { return forwardUsed_; }
  // The three hooks may fire again.
  void ResetFirstUse() { upUsed_ = steerUsed_ = forwardUsed_ = false; }
  // Stops at once: no velocity, controls at rest.
  void Stop();

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  glm::vec3 ReadPlayerControls() const;
  void ReportFirstUse(const glm::vec3& controls);

  glm::vec3 last_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool upUsed_ = false;
  bool steerUsed_ = false;
  bool forwardUsed_ = false;
};

}  // namespace fr
