/*
 * Announces a target to the overlay of its own world once that exists, and withdraws it when
 * disabled.
 */
#include "engine/minimap/IndicatorTarget.h"

#include "engine/minimap/OffscreenIndicator.h"

namespace fr {

float IndicatorTarget::GetDistanceFromCamera(const glm::vec3& cameraPosition, bool removeCameraDistanceFromPlayer) const {
  const float d = glm::distance(cameraPosition, transform().position());
  // Can go below zero: 8 metres away with the default 11 subtracted gives -3.
  return removeCameraDistanceFromPlayer ? d - cameraDistanceFromPlayer : d;
}

Sequence IndicatorTarget::SearchIndicator() {
  auto found = [this] {
    OffscreenIndicator* overlay = OffscreenIndicator::Instance();
    return overlay && &overlay->world() == &world();
  };
  while (!found()) co_await Wait(0.25);
  if (OffscreenIndicator::TargetStateChanged().size() > 0) OffscreenIndicator::TargetStateChanged().Call(this, true);
}

void IndicatorTarget::OnEnable() {
  if (registerWhenEnabled) StartSequence(SearchIndicator());
}

void IndicatorTarget::OnDisable() {
  // Cleared before the event, so listeners already find a marker with nothing visible.
  indicator = IndicatorMarker{};
  if (OffscreenIndicator::TargetStateChanged().size() > 0) OffscreenIndicator::TargetStateChanged().Call(this, false);
}

}  // namespace fr
