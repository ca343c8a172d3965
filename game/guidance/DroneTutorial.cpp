/*
 * Teaches the drone's controls in steps 0 to 2, where one index picks the button, pointer place
 * and instruction of a step. OnStart shows step 0; the joystick and spray calls each hide the
 * hint, note their step in pending_ and reveal it two seconds later. DisableTutorial stores
 * completion, which later starts read. While revealed_ is behind pending_ a step is still owed,
 * and OnEnable shows it.
 */
#include "game/guidance/DroneTutorial.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "game/core/Constants.h"

namespace game {
namespace {

constexpr int kDone = 2;

template <class T>
T* At(const std::vector<fr::Ref<T>>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get() : nullptr;
}

}  // namespace

void DroneTutorial::OnStart() {
  if (fr::PreferenceStore::Of(world()).GetInt(Constants::DroneTutorialKey, 0) == kDone) {
    // A finished tutorial leaves the buttons usable without hints, and Instance is not claimed.
    for (size_t i = 0; i < PointerPositions.size(); ++i)
      if (fr::GameObject* button = At(Buttons, static_cast<int>(i))) button->SetActive(true);
    SetEnabled(false);
    return;
  }
  Instance = this;
  ShowUpTuorial();
}

// With revealed_ at 0 and pending_ at 2, steps 1 and 2 are shown in turn, so neither button is
// missed.
void DroneTutorial::OnEnable() {
  if (Instance.Get() != this) return;
  while (revealed_ < pending_) ShowStep(revealed_ + 1);
}

void DroneTutorial::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void DroneTutorial::ShowUpTuorial() { ShowStep(0); }

void DroneTutorial::ShowJoystickTutorial() {
  if (UpInteracted) return;
  // The flag makes repeated control input harmless; without it each call would start another
  // delayed reveal.
  UpInteracted = true;
  ShowHint(false);
  pending_ = 1;
  StartSequence(ShowObjects(1));
}

void DroneTutorial::ShowSprayTutorial() {
  if (JoystickInteracted) return;
  JoystickInteracted = true;
  ShowHint(false);
  pending_ = 2;
  StartSequence(ShowObjects(2));
}

void DroneTutorial::DisableTutorial() {
  // A repeated call ends here, before the preference is written again.
  if (!enabled()) return;
  fr::PreferenceStore::Of(world()).SetInt(Constants::DroneTutorialKey, kDone);
  ShowHint(false);
  SetEnabled(false);
  if (Instance.Get() == this) Instance.Reset();
}

fr::Sequence DroneTutorial::ShowObjects(int index) {
  co_await fr::Wait(2.0);
  ShowStep(index);
}

void DroneTutorial::ShowStep(int index) {
  // The maximum keeps a late, lower step from lowering the count, which would make OnEnable repeat
  // steps.
  revealed_ = std::max(revealed_, index);
  const std::string step = std::to_string(index);
  if (fr::GameObject* button = At(Buttons, index))
    button->SetActive(true);
  else
    fr::Log::Error("DroneTutorial: Buttons[" + step + "] Not Assigned!!!");
  fr::RectTransform* place = At(PointerPositions, index);
  if (!place) fr::Log::Error("DroneTutorial: PointerPositions[" + step + "] Not Assigned!!!");
  if (PointerImage && place) {
    PointerImage->SetAnchors(place->anchorMin(), place->anchorMax());
    PointerImage->SetSizeDelta(place->sizeDelta());
    PointerImage->transform().SetLocalScale(glm::vec3(1.0f));
  }
  if (InfoText) {
    if (index >= 0 && static_cast<size_t>(index) < Instructions.size())
      InfoText->SetText(Instructions[static_cast<size_t>(index)]);
    else
      fr::Log::Error("DroneTutorial: Instructions[" + step + "] Not Assigned!!!");
  }
  ShowHint(true);
}

void DroneTutorial::ShowHint(bool show) {
  if (InfoText) InfoText->gameObject().SetActive(show);
  if (PointerImage) PointerImage->gameObject().SetActive(show);
}

}  // namespace game
