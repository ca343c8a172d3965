#pragma once
// Button: invokes onClick when a pointer goes down and comes up over it while it is interactable
// (a press that turned into a drag of something else does not click).
#include "engine/data/Event.h"
#include "engine/ui/Selectable.h"

namespace fr {

class Button final : public Selectable {
 public:
  // Listeners may be added or removed at any time, also while it is being invoked.
  Event onClick;

  uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClickEvent; }
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace fr
