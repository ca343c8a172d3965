#pragma once
// Walks a character with a RigidBody (added when missing, rotation frozen) over the ground. Each
// physics step it reads its move input (from the player's devices while usePlayerInput is set,
// else `move` and `sprint` as code left them), turns it into a horizontal target velocity in the
// frame of the look direction (the look camera's look angle, else the object's own heading), and
// changes the body's horizontal velocity towards it by at most `acceleration` × step; the vertical
// velocity is left to physics. A kinematic body is not moved.
//
// Player input, summed and cut to length 1:
// - the on-screen joystick (x right, y forward) and the keys "W"/"Up", "S"/"Down", "A"/"Left",
//   "D"/"Right"; the gamepad's "leftx" / "lefty" (y down is backwards, dead zone 0.15);
// - sprint while the sprint button is pressed, "Left Shift" or "Right Shift" is held or the
//   gamepad button "leftstick" is down.
// While turnWithLook is set the object turns to the look angle each step.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class FreeLookCamera;
class Joystick;
class RigidBody;
class Selectable;

class FirstPersonController : public Component {
 public:
  // --- designer fields ---
  float walkSpeed = 4.0f;      // m/s at full input
  float sprintSpeed = 7.5f;    // m/s at full input while sprinting
  float acceleration = 40.0f;  // m/s² towards the target velocity; 0 or less changes it at once
  Ref<Joystick> joystick;      // on-screen stick; may be empty
  Ref<Selectable> sprintButton;  // held to sprint; may be empty
  Ref<FreeLookCamera> lookCamera;  // its look angle gives "forward"; empty: the object's heading
  bool turnWithLook = true;
  bool canMove = true;         // off: the target velocity is zero
  bool usePlayerInput = true;
  // The move input of the coming step when usePlayerInput is off: x right, y forward, -1..1.
  glm::vec2 move{0.0f};
  bool sprint = false;

  // Input used in the last step (length at most 1) and whether it sprinted.
  glm::vec2 lastMoveInput() const { return lastMove_; }
  bool isSprinting() const { return lastSprint_; }
  // Horizontal speed of the body, m/s.
  float horizontalSpeed() const;
  // Heading of "forward" in degrees about +Y (0 = +Z).
  float heading() const;
  RigidBody* rigidbody() const;

  // Adds the RigidBody when the object has none.
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  void ReadPlayerInput(glm::vec2& moveOut, bool& sprintOut) const;

  glm::vec2 lastMove_{0.0f};
  bool lastSprint_ = false;
};

}  // namespace fr
