/*
 * Adds the keyboard, gamepad and on-screen controls into running sums for gas, brake and steer,
 * then clamps them. Only after that does the signed speed decide which pedal becomes throttle and
 * which becomes brake. Nothing is kept between calls.
 */
#include "engine/vehicle/DriveInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/VehicleSettings.h"

namespace fr {
namespace {
// Values outside the zone pass unscaled: with zone 0.15, an input of 0.14 gives 0 and 0.15 gives
// 0.15.
float DeadZone(float v, float zone) { return std::fabs(v) < zone ? 0.0f : v; }
}  // namespace

VehicleInput DriveInput::Read(const InputState* input, const DriveButtons* buttons, const VehicleSettings& settings,
                              float speedKmh) {
  float gas = 0.0f, brake = 0.0f, steer = 0.0f;
  bool handbrake = false;
  if (input) {
    const InputBindings& keys = InputBindings::Of(input->world());
    if (keys.KeyHeld(*input, InputAction::Forward)) gas += 1.0f;
    if (keys.KeyHeld(*input, InputAction::Back)) brake += 1.0f;
    if (keys.KeyHeld(*input, InputAction::Right)) steer += 1.0f;
    if (keys.KeyHeld(*input, InputAction::Left)) steer -= 1.0f;
    handbrake = keys.KeyHeld(*input, InputAction::Handbrake) || keys.PadValue(*input, InputAction::Handbrake) > 0.5f;
    gas += keys.PadValue(*input, InputAction::Forward);
    brake += keys.PadValue(*input, InputAction::Back);
    steer += DeadZone(input->Axis("leftx"), 0.15f);
  }
  if (buttons && settings.onScreenControls() && buttons->isActiveAndEnabled()) {
    if (buttons->gas.pressed) gas += 1.0f;
    if (buttons->brake.pressed) brake += 1.0f;
    switch (settings.mobileControlType()) {
      case VehicleSettings::kTouchButtons:
        if (buttons->right.pressed) steer += 1.0f;
        if (buttons->left.pressed) steer -= 1.0f;
        break;
      case VehicleSettings::kTilt:
        // The tilt axis comes from the input state, so without one this type does not steer.
        if (input) steer += input->Axis("tilt");
        break;
      case VehicleSettings::kSteeringWheel:
        steer += buttons->steeringWheel;
        break;
      case VehicleSettings::kJoystick:
        steer += DeadZone(buttons->joystick.x, 0.1f);
        gas += std::max(0.0f, buttons->joystick.y);
        brake += std::max(0.0f, -buttons->joystick.y);
        break;
      default:
        break;
    }
  }
  // Clamping waits until all sources are in: a held key plus a full trigger sums to 2 and becomes
  // 1.
  gas = std::clamp(gas, 0.0f, 1.0f);
  brake = std::clamp(brake, 0.0f, 1.0f);
  VehicleInput out;
  out.steer = std::clamp(steer, -1.0f, 1.0f);
  out.handbrake = handbrake;
  if (speedKmh < -kStoppedSpeed) {
    // Rolling backwards: gas brakes, brake keeps reversing.
    out.brake = gas;
    // Gas wins over reverse: at -10 km/h, gas 0.5 with brake 1 gives brake 0.5 and throttle 0.
    out.throttle = gas > 0.0f ? 0.0f : -brake;
  } else if (speedKmh > kStoppedSpeed) {
    out.throttle = brake > 0.0f ? 0.0f : gas;
    out.brake = brake;
  } else {
    // Within 1 km/h of standstill the service brake stays 0, and the brake pedal alone gives
    // throttle -1, which starts reversing.
    out.throttle = gas > 0.0f ? gas : -brake;
  }
  return out;
}

}  // namespace fr
