/*
 * Runs onClick at the click or, for a hold button, once at the press and once at the release, with
 * heldBy_ pairing the two.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/data/Settings.h"

namespace fr {

bool Button::HoldsNow() const {
  return holdToUse && Settings::Of(const_cast<World&>(world())).GetBool(kHoldSetting, false);
}

void Button::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (heldBy_ != kNoPointer || !HoldsNow() || !interactable() || !isActiveAndEnabled()) return;
  heldBy_ = e.pointerId;
  onClick.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
  Selectable::OnPointerUp(e);
  // The hold setting is not read again: a press that ran onClick gets its second call even if the
  // setting has changed since.
  if (heldBy_ == kNoPointer || e.pointerId != heldBy_) return;
  heldBy_ = kNoPointer;
  releasedFrame_ = world().time().frameCount;  // the click that may follow this release is not a second press
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable() || !isActiveAndEnabled()) return;
  if (releasedFrame_ == world().time().frameCount) return;
  onClick.Invoke();
}

}  // namespace fr
