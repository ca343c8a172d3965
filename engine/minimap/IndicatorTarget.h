#pragma once
// A target of the off-screen indicator overlay: which marker parts it wants, their colours, and
// the marker the overlay assigns and keeps up to date.
//
// While registerWhenEnabled is set, each time it becomes active it looks for the overlay every
// 0.25 s of game time until OffscreenIndicator::Instance() exists in its world, then raises the overlay's
// target-state event with (this, true) if anyone listens. Each time it is deactivated or
// destroyed it raises (this, false) if anyone listens.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/minimap/IndicatorMarker.h"

namespace fr {

class IndicatorTarget : public Component {
 public:
  // --- designer fields ---
  bool needBoxIndicator = true;
  bool needArrowIndicator = true;
  bool needDistanceText = true;
  glm::vec4 arrowColor{1.0f};
  glm::vec4 boxColor{1.0f};
  float cameraDistanceFromPlayer = 11.0f;  // subtracted when the overlay asks for it
  bool registerWhenEnabled = true;

  // Assigned and updated by the overlay.
  IndicatorMarker indicator;

  bool NeedBoxIndicator() const { return needBoxIndicator; }
  bool NeedArrowIndicator() const { return needArrowIndicator; }
  bool NeedDistanceText() const { return needDistanceText; }

  // Straight-line distance from the camera position to this object; less
  // cameraDistanceFromPlayer when `removeCameraDistanceFromPlayer` is set.
  virtual float GetDistanceFromCamera(const glm::vec3& cameraPosition, bool removeCameraDistanceFromPlayer) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence SearchIndicator();
};

}  // namespace fr
