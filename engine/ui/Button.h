#pragma once
// Button: invokes onClick when a pointer goes down and comes up over it while it is interactable
// (a press that turned into a drag of something else does not click).
#include <cstdint>

#include "engine/data/Event.h"
#include "engine/ui/Selectable.h"

namespace fr {

class Button final : public Selectable {
 public:
  // The player's choice that hold buttons act while held ("input.hold_buttons", default off).
  static constexpr const char* kHoldSetting = "input.hold_buttons";

  // Listeners may be added or removed at any time, also while it is being invoked.
  Event onClick;
  // A button whose onClick switches something on and off (spraying). When the player's hold
  // setting is on, onClick runs when a pointer goes down on it and again when that pointer comes
  // up, wherever it is, instead of at the click: the action runs only while the button is held.
  bool holdToUse = false;

  uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClickEvent; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  bool HoldsNow() const;
  int heldBy_ = kNoPointer;
  int64_t releasedFrame_ = -1;
  static constexpr int kNoPointer = -1000;
};

}  // namespace fr
