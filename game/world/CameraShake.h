#pragma once
// CameraShake: shakes the camera it sits on for a moment (a door giving way, a crash). While a
// shake runs, each late update moves the camera's local position by a decaying offset that
// changes every frame, taking the previous frame's offset away first, so the rig that carries the
// camera keeps control and the camera ends where it would be without the shake. Game time: a
// frozen game does not shake.
#include "engine/core/Component.h"

namespace fr {
class World;
}

namespace game {

class CameraShake : public fr::Component {
 public:
  // ---- Run-time state ----

  // Metres of the largest offset of the running shake, and its seconds left.
  float strength = 0.0f;
  float remaining = 0.0f;

  // Starts a shake of `metres` over `seconds` (a stronger running one is kept).
  void Shake(float metres, float seconds);
  // Shakes the world's main camera, adding the component to it on first use; false without one.
  static bool ShakeMain(fr::World& world, float metres, float seconds);

  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  float duration_ = 0.0f;
  glm::vec3 applied_{0.0f};
  uint32_t step_ = 0;
};

}  // namespace game
