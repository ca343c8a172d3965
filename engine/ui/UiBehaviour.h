#pragma once
// UiBehaviour: base of every UI component. While active and enabled it is known to its world's
// UiSystem, which lays it out, draws it and routes pointer events to it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace fr {

class UiSystem;

class UiBehaviour : public Component {
 public:
  // Registers with the world's UiSystem (made on first use), then runs OnUiEnable.
  void OnEnable() final;
  // Runs OnUiDisable, then unregisters; no pointer event reaches the component afterwards.
  void OnDisable() final;

  // Bits of PointerEventBits this type handles; read when the component is enabled, so it must
  // not change while enabled.
  virtual uint32_t HandledPointerEvents() const { return 0; }
  // False lets a drag begin at the first movement (sliders, joysticks); true waits for the
  // system's drag threshold. Any handler on the drag target saying false wins.
  virtual bool UsesDragThreshold() const { return true; }

  // Pointer hooks, called only while active and enabled and only for handled events.
  // Down and Up go to the object that took the press, Click when the release is over it too;
  // BeginDrag, Drag and EndDrag to the object that took the drag.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  // Each time it becomes active and enabled, after registration.
  virtual void OnUiEnable() {}
  // Each time it stops being active and enabled, before unregistration.
  virtual void OnUiDisable() {}
  // The UiSystem of this component's world (made on first use).
  UiSystem& ui() const;
};

}  // namespace fr
