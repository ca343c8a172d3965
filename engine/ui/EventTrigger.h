#pragma once
// EventTrigger: scene-bindable events for the pointer events that reach its object, e.g. hold
// buttons (onPointerDown / onPointerUp) or a slider's drag and end of drag. Like any handler of
// every event it takes presses and drags for its object, so a scroll view above it does not drag.
#include "engine/data/Event.h"
#include "engine/ui/UiBehaviour.h"

namespace fr {

class EventTrigger final : public UiBehaviour {
 public:
  Event onPointerDown;
  Event onPointerUp;
  Event onPointerClick;
  Event onBeginDrag;
  Event onDrag;
  Event onEndDrag;

  // True while a pointer that went down on this object is held.
  bool isPressed() const { return pressCount_ > 0; }

  uint32_t HandledPointerEvents() const override {
    return kPointerDownEvent | kPointerUpEvent | kPointerClickEvent | kBeginDragEvent | kDragEvent | kEndDragEvent;
  }
  void OnPointerDown(const PointerEvent&) override {
    ++pressCount_;
    onPointerDown.Invoke();
  }
  void OnPointerUp(const PointerEvent&) override {
    if (pressCount_ > 0) --pressCount_;
    onPointerUp.Invoke();
  }
  void OnPointerClick(const PointerEvent&) override { onPointerClick.Invoke(); }
  void OnBeginDrag(const PointerEvent&) override { onBeginDrag.Invoke(); }
  void OnDrag(const PointerEvent&) override { onDrag.Invoke(); }
  void OnEndDrag(const PointerEvent&) override { onEndDrag.Invoke(); }

 protected:
  void OnUiDisable() override { pressCount_ = 0; }

 private:
  int pressCount_ = 0;
};

}  // namespace fr
