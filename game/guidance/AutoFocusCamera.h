#pragma once
// AutoFocusCamera: a vehicle's camera framing. Each time it becomes active (and whenever the
// mission asks, through CameraFocus) it hands Distance and Height to the running fire mission's
// vehicle camera.
#include "engine/core/Component.h"
#include "game/guidance/CameraFocus.h"

namespace game {

class AutoFocusCamera : public fr::Component, public CameraFocus {
 public:
  // --- designer fields ---
  float Distance = 7.5f;  // follow distance of the vehicle camera (m)
  float Height = 2.0f;    // follow height (m)

  // Calls AdjustCamera(Distance, Height) on the fire mission controller when it exists, else on
  // the robot mission controller; otherwise does nothing.
  void AdjustCamera() override;

  void OnEnable() override { AdjustCamera(); }
};

}  // namespace game
