/*
 * Runs the reward message box as a pair of steps: ShowPopup fills and opens the panel, HidePopup
 * closes it and hands over to the stored follow-up. The icon holder is looked up at each step, so
 * a screen without one works too.
 */
#include "game/ads/RewardPopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/NativeIconHandler.h"

namespace game {

void RewardPopup::OnStart() {
  Instance = this;
  world().DontDestroyOnLoad(&gameObject());
}

void RewardPopup::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void RewardPopup::ShowPopup(const std::string& RewardDescription) {
  if (NativeIconHandler* icons = NativeIconHandler::Instance.Get()) icons->EnableAdIcons(false);
  if (Description) Description->SetText(RewardDescription);
  if (PopupPanel) PopupPanel->SetActive(true);
}

void RewardPopup::HidePopup() {
  // Reset before the follow-up runs, so an action that changes the time scale has the last word.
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
  if (NativeIconHandler* icons = NativeIconHandler::Instance.Get()) icons->EnableAdIcons(true);
}

}  // namespace game
