/*
 * Turns pointer positions and setter calls into a bounded value and mirrors it in the anchors of a
 * fill and a handle. A drag passes through UpdateDrag, SetNormalizedValue and SetValue to Set,
 * which stores the value and moves the visuals before listeners run. Range and rounding setters
 * send the current value through Set again. OnPointerDown has to precede OnDrag, since it fixes
 * the grab offset that later positions are reduced by.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace fr {

float Slider::Clean(float v) const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  // Not-a-number would pass the clamp and, being unequal even to itself, would be stored and
  // notified.
  if (std::isnan(v)) return;
  v = Clean(v);
  if (v == value_) {
    // An unchanged value can still need a redraw: 5 in 0..10 sits at 0.5, but at 0.25 once the
    // maximum becomes 20.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  if (std::isnan(v)) return;
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) return;
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  // Also holds for swapped bounds: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  if (std::isnan(n)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnUiEnable() {
  Selectable::OnUiEnable();
  attached_ = true;
  UpdateVisuals();
}

void Slider::OnStart() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  if (!attached_) return;
  const int axis = Axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 aMin = fill->anchorMin(), aMax = fill->anchorMax();
    // Reversed, the fill grows from the far end: n = 0.25 spans 0.75 to 1.
    aMin[axis] = Reversed() ? 1.0f - n : 0.0f;
    aMax[axis] = Reversed() ? 1.0f : n;
    fill->SetAnchors(aMin, aMax);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
    aMin[axis] = aMax[axis] = Reversed() ? 1.0f - n : n;
    handle->SetAnchors(aMin, aMax);
  }
}

GameObject& Slider::SlideArea() const {
  for (RectTransform* r : {handleRect.Get(), fillRect.Get()})
    if (r)
      if (Transform* parent = r->transform().parent()) return parent->gameObject();
  return gameObject();
}

void Slider::UpdateDrag(glm::vec2 screen) {
  UiPlacement area = ui().PlacementOf(SlideArea());
  if (!area.valid) return;
  const int axis = Axis();
  glm::vec2 local = area.ScreenToLocal(screen) - grabOffset_;
  float length = area.local.size()[axis];
  if (length == 0.0f) return;
  float n = std::clamp((local[axis] - area.local.min[axis]) / length, 0.0f, 1.0f);
  if (Reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!interactable()) return;
  grabOffset_ = glm::vec2(0.0f);
  if (RectTransform* handle = handleRect.Get(); handle && handle->gameObject().activeInHierarchy()) {
    UiSystem& system = ui();
    if (system.ScreenRect(handle->gameObject()).Contains(e.position)) {
      UiPlacement area = system.PlacementOf(SlideArea());
      glm::vec2 handleCentre = system.ScreenRect(handle->gameObject()).center();
      // A press 6 units past the handle's centre stores 6, which UpdateDrag subtracts, so the
      // handle does not jump under the pointer.
      grabOffset_ = area.ScreenToLocal(e.position) - area.ScreenToLocal(handleCentre);
    }
  }
  UpdateDrag(e.position);
}

void Slider::OnBeginDrag(const PointerEvent&) {
  if (!interactable()) return;
  onBeginDrag.Invoke();
}

void Slider::OnDrag(const PointerEvent& e) {
  if (!interactable()) return;
  UpdateDrag(e.position);
  onDrag.Invoke();
}

void Slider::OnEndDrag(const PointerEvent&) {
  if (!interactable()) return;
  onEndDrag.Invoke();
}

}  // namespace fr
