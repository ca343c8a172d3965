#pragma once
// MissionIndicatorCamera: on the off-screen indicator overlay's object, it makes the overlay
// measure and project against the fire mission's vehicle camera (GameManager::RCCCamera) while
// that camera is shown, else the scene's main camera, else the camera drawn on top (the on-foot
// or drone camera, which carry no main-camera tag).
#include "engine/core/Component.h"

namespace fr {
class Camera;
class World;
}  // namespace fr

namespace game {

class MissionIndicatorCamera : public fr::Component {
 public:
  // The camera the overlay should use (see above), or nullptr when no camera is enabled.
  static fr::Camera* Resolve(fr::World& world);

  // Hands Resolve to the overlay on this object (an error when there is none).
  void OnStart() override;
};

}  // namespace game
