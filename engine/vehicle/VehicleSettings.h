#pragma once
// Process-wide vehicle control settings, held in memory only: the mobile control type and whether
// the on-screen drive controls are used.
namespace fr {

class VehicleSettings {
 public:
  // Mobile control types.
  static constexpr int kTouchButtons = 0;
  static constexpr int kTilt = 1;
  static constexpr int kSteeringWheel = 2;
  static constexpr int kJoystick = 3;

  static VehicleSettings& Get();

  int mobileControlType() const { return mobileControlType_; }
  // 0..3; any other value logs the error "Unknown mobile control type <n>", keeps the current
  // type and returns false.
  bool SetMobileControlType(int type);
  // While on, vehicles read the on-screen drive controls (buttons, tilt, wheel or joystick).
  bool onScreenControls() const { return onScreenControls_; }
  void SetOnScreenControls(bool on) { onScreenControls_ = on; }
  // Touch buttons, on-screen controls off.
  void Reset();

 private:
  int mobileControlType_ = kTouchButtons;
  bool onScreenControls_ = false;
};

}  // namespace fr
