/*
 * Tracks which pointers hold a control and turns that, with the interactable flag, into an
 * override sprite on an image. Changes of state or sprite name end in ApplyState.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace fr {

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // Forgets held pointers, so that turning the control back on in mid-press does not show it
  // pressed again.
  if (!on) pressedBy_.clear();
  ApplyState();
}

void Selectable::SetPressedSprite(std::string name) {
  pressedSprite_ = std::move(name);
  ApplyState();
}

void Selectable::SetDisabledSprite(std::string name) {
  disabledSprite_ = std::move(name);
  ApplyState();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
  if (!interactable_) return;
  if (std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
    pressedBy_.push_back(e.pointerId);
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent& e) {
  std::erase(pressedBy_, e.pointerId);
  ApplyState();
}

void Selectable::OnUiEnable() {
  attached_ = true;
  ApplyState();
}

void Selectable::OnUiDisable() {
  pressedBy_.clear();
  ApplyState();
}

void Selectable::ApplyState() {
  if (!attached_) return;  // OnUiEnable applies it
  Image* image = targetImage.Get();
  if (!image) image = gameObject().GetComponent<Image>();
  if (!image) return;
  // The last branch clears the override only when it equals one of the two state sprites, so an
  // override set elsewhere under another name stays.
  if (!interactable_ && !disabledSprite_.empty())
    image->SetOverrideSprite(disabledSprite_);
  else if (isPressed() && !pressedSprite_.empty())
    image->SetOverrideSprite(pressedSprite_);
  else if (image->overrideSprite() == pressedSprite_ || image->overrideSprite() == disabledSprite_)
    image->SetOverrideSprite("");
}

}  // namespace fr
