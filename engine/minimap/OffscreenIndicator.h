#pragma once
// The off-screen indicator overlay model. It keeps the registered targets and, each late update,
// measures and projects them against its camera and writes each target's marker: a box over a
// target inside the camera's view, else an arrow on the screen's edge (edgeMargin pixels in)
// pointing towards it (a target behind the camera points the way it would turn), the distance
// text from IndicatorTarget::GetDistanceFromCamera, and the colour. The renderer draws them.
//
// Camera: `camera` when set, else the cameraResolver's answer (the game names the mission's
// vehicle camera), else the world's main camera; without any camera every marker is hidden.
// Registration: Register / Unregister, or the static target-state event, which the overlay hears
// while it is active and enabled (targets of other worlds are ignored). Instance() is the overlay
// that was enabled last and is still enabled.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ListenerList.h"

namespace fr {

class Camera;
class IndicatorTarget;

class OffscreenIndicator : public Component {
 public:
  using CameraResolver = std::function<Camera*(World&)>;

  // --- designer fields ---
  Ref<Camera> camera;
  CameraResolver cameraResolver;
  glm::vec2 screenSize{1280.0f, 720.0f};  // pixels the markers are laid out on (the renderer sets it)
  float edgeMargin = 40.0f;
  bool removeCameraDistanceFromPlayer = false;

  // The overlay enabled last and still enabled, or nullptr.
  static OffscreenIndicator* Instance();
  // (target, true) registers the target with the active overlay, (target, false) removes it.
  static ListenerList<IndicatorTarget*, bool>& TargetStateChanged();

  // False for nullptr, for a target of another world or one registered already.
  bool Register(IndicatorTarget* target);
  bool Unregister(IndicatorTarget* target);
  bool IsRegistered(const IndicatorTarget* target) const;
  // Registered targets that still exist, in registration order.
  std::vector<IndicatorTarget*> targets() const;

  // The camera markers are measured against now (see above), or nullptr.
  Camera* ActiveCamera() const;
  // Recomputes every registered target's marker (what each late update does).
  void Refresh();

  ~OffscreenIndicator() override;
  void OnCreate() override { WantLateUpdate(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override { Refresh(); }

 private:
  void Place(IndicatorTarget& target, Camera& cam) const;

  std::vector<Ref<IndicatorTarget>> targets_;
  ListenerToken token_ = 0;
};

}  // namespace fr
