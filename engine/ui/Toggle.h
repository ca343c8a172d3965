#pragma once
// Toggle: a click flips isOn while interactable. Its graphic (a check mark) is enabled exactly
// while it is on. onValueChanged gets the new state each time it changes.
#include "engine/core/Ref.h"
#include "engine/data/EventOf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace fr {

class ToggleGroup;

class Toggle final : public Selectable {
 public:
  EventOf<bool> onValueChanged;
  // Shown while on; may be empty.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Notifies onValueChanged when the state changes. Turning on switches the group's other
  // members off; turning off the last one on is refused when the group does not allow it.
  void SetIsOn(bool on);
  // Changes the state without notifying (the group rule still applies).
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.Get(); }
  // Joins the group (nullptr: none); when this one is on, the group's others are turned off.
  void SetGroup(ToggleGroup* group);

  uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClickEvent; }
  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void OnUiEnable() override;
  // Shows the check mark for the state once references set after creation are in place.
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  void ApplyGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace fr
