// Role switches: the panels, the briefing and the fade transition that end every switch.
#include <functional>
#include <string>

#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"

namespace game {

// ---------------------------------------------------------------- panels

void GameManager::ShowPanel(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  SetActive(panel, true);
}

void GameManager::HidePanel(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  SetActive(panel, false);
}

// ---------------------------------------------------------------- briefing and fade

void GameManager::ShowTransition() { StartSequence(FadeTransition()); }

fr::Sequence GameManager::FadeTransition() {
  SetActive(FadeTransitionObject, true);
  co_await fr::Wait(2.0);
  if (FadeAction) {
    std::function<void()> action = std::move(FadeAction);
    FadeAction = nullptr;
    action();
  }
  SetActive(FadeTransitionObject, false);
}

void GameManager::ShowBriefingOrFade(const std::string& instruction) {
  const bool briefing = !RemoteValues::Instance || RemoteValues::Instance->CanShowInstructions();
  if (briefing) {
    if (InstructionText) InstructionText->SetText(instruction);
    ShowPanel(InstructionsPanel);
  } else {
    ShowTransition();
  }
}

}  // namespace game
