#pragma once
// Turns the player's devices into vehicle inputs. Sources add up (then clamp):
// - keyboard: "W"/"Up" gas, "S"/"Down" brake, "A"/"Left" and "D"/"Right" steer, "Space" handbrake;
// - gamepad: axis "righttrigger" gas, "lefttrigger" brake, "leftx" steer (dead zone 0.15),
//   button "b" handbrake;
// - on-screen controls (when switched on in VehicleSettings and `buttons` is active): the gas
//   and brake buttons; steering by the mobile control type: touch buttons left/right, tilt the
//   axis "tilt", steering wheel the buttons' wheel value, joystick the stick's x (its y > 0 is gas,
//   y < 0 brake).
// Brake and gas follow the motion: braking while stopped or rolling backwards drives backwards;
// gas while rolling backwards brakes first.
#include "engine/vehicle/VehicleInput.h"

namespace fr {

class DriveButtons;
class InputState;
class VehicleSettings;

class DriveInput {
 public:
  // Below this speed (km/h) the vehicle counts as stopped.
  static constexpr float kStoppedSpeed = 1.0f;
  // `buttons` and `input` may be null; `speedKmh` is the vehicle's signed forward speed.
  static VehicleInput Read(const InputState* input, const DriveButtons* buttons, const VehicleSettings& settings,
                           float speedKmh);
};

}  // namespace fr
