/*
 * Flips an on/off state, mirrors it in a graphic and keeps a group in step. Clicks and both
 * setters meet in Set, which tells the group before the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace fr {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.Get();
  // Counts the members that are on, this one included. When NotifyToggleOn switches this one off,
  // the new toggle has already stored its on state, so the count is above 1 and nothing is
  // refused.
  if (!on && isOn_ && g && g->isActiveAndEnabled() && !g->allowSwitchOff() && g->ActiveToggles().size() == 1)
    on = true;
  if (on == isOn_) return;
  isOn_ = on;
  ApplyGraphic();
  if (on && g) g->NotifyToggleOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Remove(*this);
  group_ = group;
  if (group) {
    group->Add(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!interactable() || !isActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnUiEnable() {
  Selectable::OnUiEnable();
  ApplyGraphic();
}

void Toggle::OnStart() { ApplyGraphic(); }

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Remove(*this);
}

void Toggle::ApplyGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace fr
