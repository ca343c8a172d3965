#include "game/ads/RewardPopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void RewardPopup::OnStart() {
  Instance = this;
  world().DontDestroyOnLoad(&gameObject());
}

void RewardPopup::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void RewardPopup::ShowPopup(const std::string& RewardDescription) {
  if (Description) Description->SetText(RewardDescription);
  if (PopupPanel) PopupPanel->SetActive(true);
}

void RewardPopup::HidePopup() {
  world().time().timeScale = 1.0f;
  if (PopupPanel) PopupPanel->SetActive(false);
  PerformSecondaryAction();
}

void RewardPopup::PerformSecondaryAction() {
  if (SecondaryAction) {
    // Cleared before it runs, so that an action which sets a new follow-up keeps it.
    std::function<void()> action = std::exchange(SecondaryAction, nullptr);
    action();
  } else {
    fr::Log::Error("Secondary Action Not Assigned");
  }
}

}  // namespace game
