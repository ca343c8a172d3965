#pragma once
// Slider: a value within minValue..maxValue (whole numbers when asked) set by pressing or
// dragging along its slide area: the parent rect of the handle (else of the fill rect, else the
// slider's own rect). Pressing the handle keeps the grab offset; pressing elsewhere jumps there.
// The fill rect is anchored from the start to the value, the handle at the value.
// Drags begin at the first movement (no threshold); onBeginDrag, onDrag (each movement) and
// onEndDrag report them, and an EventTrigger on the same object receives them too.
#include "engine/core/Ref.h"
#include "engine/data/Event.h"
#include "engine/data/EventOf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace fr {

class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Gets the new value each time it changes.
  EventOf<float> onValueChanged;
  Event onBeginDrag;
  Event onDrag;
  Event onEndDrag;

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  Direction direction() const { return direction_; }
  float value() const { return value_; }
  // Clamped to the range (either bound may be the larger), rounded to the nearest whole number
  // (halves away from zero) when wholeNumbers is set; notifies when the value changes.
  // Not-a-number is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The range and rounding apply to the current value at once (notifying when it changes).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  void SetDirection(Direction d);
  // The value as 0..1 from min to max (0 when min equals max).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  uint32_t HandledPointerEvents() const override {
    return Selectable::HandledPointerEvents() | kBeginDragEvent | kDragEvent | kEndDragEvent;
  }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void OnUiEnable() override;
  // Places the fill and handle once references set after creation are in place.
  void OnStart() override;

 private:
  void Set(float v, bool notify);
  float Clean(float v) const;
  void UpdateVisuals();
  // The object whose rect the pointer slides along.
  GameObject& SlideArea() const;
  // Sets the value from a pointer position (screen pixels) minus the grab offset.
  void UpdateDrag(glm::vec2 screen);
  int Axis() const { return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1; }
  bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  glm::vec2 grabOffset_{0.0f};  // slide-area local units
  bool attached_ = false;
};

}  // namespace fr
