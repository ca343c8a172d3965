/*
 * Turns the movement of one pointer into a stick vector. A press claims the stick and counts as
 * its first drag; drags go through ApplyInput, which derives the input from the raw offset and
 * places the handle.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace fr {

void Joystick::SetDeadZone(float v) {
  if (std::isnan(v)) return;
  deadZone_ = std::clamp(v, 0.0f, 1.0f);
}

void Joystick::SetHandleRange(float v) {
  if (std::isnan(v)) return;
  handleRange_ = std::max(v, 0.0f);
}

void Joystick::SetAxisOptions(AxisOptions a) {
  axisOptions_ = a;
  // Starts from raw_ because input_ may already have lost the axis that is now wanted.
  if (isHeld()) ApplyInput(raw_);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (isHeld() && pointer_ != e.pointerId) return;
  pointer_ = e.pointerId;
  OnDrag(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  const GameObject& bg = background ? background->gameObject() : gameObject();
  UiRect screen = ui().ScreenRect(bg);
  glm::vec2 half = screen.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  glm::vec2 d = e.position - screen.center();
  // With the centre at (200, 500) and a half size of 50, a pointer at (225, 450) gives (0.5, 1);
  // the minus turns screen y upwards.
  ApplyInput(glm::vec2(d.x / half.x, -d.y / half.y));
}

void Joystick::ApplyInput(glm::vec2 raw) {
  raw_ = raw;
  glm::vec2 in = raw;
  if (axisOptions_ == AxisOptions::Horizontal) in.y = 0.0f;
  if (axisOptions_ == AxisOptions::Vertical) in.x = 0.0f;
  float length = glm::length(in);
  // The rest is not rescaled: with a dead zone of 0.2, length 0.19 gives zero and 0.21 stays 0.21.
  // An infinite or not-a-number length also gives zero.
  if (length <= deadZone_ || !std::isfinite(length))
    in = glm::vec2(0.0f);
  else if (length > 1.0f)
    in /= length;
  input_ = in;
  if (RectTransform* h = handle.Get()) {
    RectTransform* b = background.Get();
    glm::vec2 halfLocal = (b ? b->rect() : ui().PlacementOf(gameObject()).local).size() * 0.5f;
    h->SetAnchoredPosition(input_ * halfLocal * handleRange_);
  }
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  Release();
}

void Joystick::OnUiDisable() { Release(); }

void Joystick::Release() {
  // Frees the stick, so later drags of the old pointer no longer match.
  pointer_ = kNoPointer;
  raw_ = input_ = glm::vec2(0.0f);
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace fr
