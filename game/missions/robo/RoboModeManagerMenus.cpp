// Pause and resume, leaving or restarting the mission, panels, the briefing or fade that ends
// every change of control, and the surprise level.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

// ---------------------------------------------------------------- pause and resume

void RoboModeManager::btnPause(fr::Ref<fr::GameObject> panel) {
  // The click is requested first, while sound is still enabled; DisableSound comes last for the
  // same reason.
  mission::PlayButtonSound();
  SoundManager* sound = SoundManager::Instance.Get();
  if (sound) sound->PauseGameplaySounds();
  DisableLevel();
  SetActive(panel, true);
  SetLevelTimer(0);
  SetActive(GamePlay, true);
  if (sound) sound->DisableSound();
}

void RoboModeManager::btnResume(fr::Ref<fr::GameObject> panel) {
  // Pausing disabled the sound, so it is enabled again before the click is requested. The level
  // comes back before its timer is switched on at the end.
  mission::EnableSounds();
  mission::PlayButtonSound();
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->ResumeGameplaySounds();
  EnableLevel();
  SetActive(panel, false);
  SetActive(GamePlay, true);
  SetLevelTimer(1);
}

// ---------------------------------------------------------------- leave or restart

void RoboModeManager::Retry() {
  // The restart and leave buttons share one order: restore the selected character, enable the
  // sound that a pause may have turned off, click, then load. The load comes last because it leads
  // out of this scene.
  ReAssignPurchasedCharacter();
  mission::EnableSounds();
  mission::PlayButtonSound();
  LoadThroughLoading(world().activeSceneName());
}

void RoboModeManager::btnMainMenu() {
  ReAssignPurchasedCharacter();
  mission::EnableSounds();
  mission::PlayButtonSound();
  LoadThroughLoading(Constants::MainMenuScene);
}

void RoboModeManager::btnGarage() {
  ReAssignPurchasedCharacter();
  mission::EnableSounds();
  mission::PlayButtonSound();
  LoadThroughLoading(Constants::CharacterSelectionScene);
}

void RoboModeManager::btnMode() {
  ReAssignPurchasedCharacter();
  mission::EnableSounds();
  mission::PlayButtonSound();
  LoadThroughLoading(Constants::LevelSelectionScene);
}

void RoboModeManager::MoreGames() {
  mission::PlayButtonSound();
  fr::Device::OpenUrl(Constants::AccountLink(world()));
}

// ---------------------------------------------------------------- panels, briefing and fade

void RoboModeManager::ShowPanel(fr::Ref<fr::GameObject> panel) {
  mission::PlayButtonSound();
  SetActive(panel, true);
}

void RoboModeManager::HidePanel(fr::Ref<fr::GameObject> panel) {
  mission::PlayButtonSound();
  SetActive(panel, false);
}

// The sequence gets the address of FadeAction, not a copy, so an action assigned after the fade
// was started, as EnableLadderConrols does, can still be picked up.
void RoboModeManager::ShowTransition() { StartSequence(mission::FadeTransition(FadeTransitionObject, &FadeAction)); }

void RoboModeManager::ShowBriefingOrFade(const std::string& instruction) {
  // Exactly one of two paths runs. The panel path shows the instruction and plays the button sound
  // through ShowPanel; the fade path drops the instruction and relies on FadeAction for any
  // follow-up. Code that must run after either path has to hook into both.
  if (mission::CanShowBriefing()) {
    if (InstructionText) InstructionText->SetText(instruction);
    ShowPanel(InstructionsPanel);
  } else {
    ShowTransition();
  }
}

// ---------------------------------------------------------------- surprise level

void RoboModeManager::GetRewardedSurpriseLevel() {
  mission::PlayButtonSound();
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  // As the video can outlast this manager, the callback checks that it still exists; if it is
  // gone, the surprise level is not loaded.
  fr::Ref<RoboModeManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (RoboModeManager* m = self.Get()) m->OpenRewardedSurpriseLevel();
  });
}

void RoboModeManager::OpenRewardedSurpriseLevel() {
  mission::AnnounceSurpriseLevel(world());
  LoadThroughLoading(Constants::SurpriseLevelScene);
}

}  // namespace game
