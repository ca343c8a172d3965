#pragma once
// Joystick: an on-screen stick. The pointer that touches it (one at a time) drives the input:
// its offset from the background's centre over the background's half size, y up, with the
// restricted axis zeroed, then zero while its length is at most the dead zone and cut to
// length 1 beyond it. The handle follows at input × half size × handle range. Release (or the
// object going inactive) clears the input and re-centres the handle.
// Extensions override OnPointerDown / OnPointerUp and call these versions for the stick itself.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace fr {

class Joystick : public UiBehaviour {
 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  // When empty, this object's own rect.
  Ref<RectTransform> background;
  // Moved by its anchored position; may be empty.
  Ref<RectTransform> handle;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  // Each component in -1..1, length at most 1.
  glm::vec2 Direction() const { return input_; }
  // True while a pointer holds the stick.
  bool isHeld() const { return pointer_ != kNoPointer; }

  float deadZone() const { return deadZone_; }
  // Kept within 0..1.
  void SetDeadZone(float v);
  float handleRange() const { return handleRange_; }
  // Kept at 0 or above.
  void SetHandleRange(float v);
  AxisOptions axisOptions() const { return axisOptions_; }
  // Applies to the current input at once.
  void SetAxisOptions(AxisOptions a);

  uint32_t HandledPointerEvents() const override { return kPointerDownEvent | kPointerUpEvent | kDragEvent; }
  bool UsesDragThreshold() const override { return false; }
  // Takes the pointer when the stick is free, then handles the touch as a drag.
  void OnPointerDown(const PointerEvent& e) override;
  // Updates the input from the holding pointer; other pointers are ignored.
  void OnDrag(const PointerEvent& e) override;
  // For the holding pointer: clears the input and re-centres the handle.
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void OnUiDisable() override;

 private:
  static constexpr int kNoPointer = -1000000;
  void Release();
  void ApplyInput(glm::vec2 raw);

  glm::vec2 input_{0.0f};
  glm::vec2 raw_{0.0f};  // before the dead zone, for re-applying the axis options
  float deadZone_ = 0.0f;
  float handleRange_ = 1.0f;
  AxisOptions axisOptions_ = AxisOptions::Both;
  int pointer_ = kNoPointer;
};

}  // namespace fr
