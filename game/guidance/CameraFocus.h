#pragma once
// CameraFocus: the camera framing of a vehicle (the auto-focus camera component below it) that
// hands its third-person distance and height to the running mission's vehicle camera.
namespace game {

class CameraFocus {
 public:
  virtual ~CameraFocus() = default;

  // Sets the running mission's vehicle camera to this vehicle's distance and height.
  virtual void AdjustCamera() = 0;
};

}  // namespace game
