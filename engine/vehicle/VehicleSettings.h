#pragma once
// The world's vehicle control settings, held in memory only: the mobile control type and whether
// the on-screen drive controls are used. A fresh world starts with the defaults.
#include "engine/core/WorldSystem.h"

namespace fr {

class VehicleSettings final : public WorldSystem {
 public:
  // Mobile control types.
  static constexpr int kTouchButtons = 0;
  static constexpr int kTilt = 1;
  static constexpr int kSteeringWheel = 2;
  static constexpr int kJoystick = 3;

  // The world's settings; added on first use, with the defaults.
  static VehicleSettings& Of(World& world);

  int mobileControlType() const { return mobileControlType_; }
  // 0..3; any other value logs the error "Unknown mobile control type <n>", keeps the current
  // type and returns false.
  bool SetMobileControlType(int type);
  // While on, vehicles read the on-screen drive controls (buttons, tilt, wheel or joystick).
  bool onScreenControls() const { return onScreenControls_; }
  void SetOnScreenControls(bool on) { onScreenControls_ = on; }
  // Touch buttons, on-screen controls off.
  void Reset() {
    mobileControlType_ = kTouchButtons;
    onScreenControls_ = false;
  }

 private:
  int mobileControlType_ = kTouchButtons;
  bool onScreenControls_ = false;
};

}  // namespace fr
