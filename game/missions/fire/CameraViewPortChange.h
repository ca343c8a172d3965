#pragma once
// CameraViewPortChange: while its object is active the camera draws into StartCord; once it is
// deactivated, into EndCord. Rectangles are in viewport units (x, y, width, height).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

class CameraViewPortChange : public fr::Component {
 public:
  // The camera whose screen rectangle changes.
  fr::Ref<fr::Camera> cam;
  // Rectangle while this object is active.
  fr::Camera::Rect StartCord;
  // Rectangle after it is deactivated.
  fr::Camera::Rect EndCord;

  // cam draws into StartCord (nothing without a camera).
  void OnEnable() override;
  // cam draws into EndCord (nothing without a camera).
  void OnDisable() override;
};

}  // namespace game
