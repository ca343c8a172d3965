#pragma once
// The on-screen drive controls as a model: the brake, gas, left and right buttons with their
// pressed state, the steering-wheel angle and the joystick. The UI writes it; vehicles read it
// while the on-screen controls are switched on (VehicleSettings) and this component is active.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fr {

class DriveButtons : public Component {
 public:
  // One on-screen button.
  struct Button {
    bool pressed = false;
    void Press() { pressed = true; }
    void Release() { pressed = false; }
  };

  Button brake;
  Button gas;
  Button left;
  Button right;
  // -1 (full left) .. 1 (full right), written by the steering-wheel control.
  float steeringWheel = 0.0f;
  // Each axis -1..1 (x right, y up = gas), written by the on-screen joystick.
  glm::vec2 joystick{0.0f};

  // Releases the four buttons and centres the wheel and the joystick.
  void ReleaseAll();

  // The first active and enabled DriveButtons of the world (in the order they became active), or
  // nullptr.
  static DriveButtons* FirstActive(const World& world);

  ~DriveButtons() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fr
