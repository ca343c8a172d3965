// Pause and resume, leaving or restarting the mission, the mode-unlock poster, the surprise level.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/device/Device.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/MissionSupport.h"

#if __has_include("game/frontend/LevelSelection.h")
#include "game/frontend/LevelSelection.h"
// The macro exists only when the header can be found, so this code also builds without the level
// selection; SetLevelSelectionModeFlag then logs an error instead of setting the flag.
#define FIRERIG_HAS_LEVEL_SELECTION 1
#endif

namespace game {

// ---------------------------------------------------------------- pause and resume

void GameManager::btnPause(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  SoundManager* sound = SoundManager::Instance.Get();
  if (sound) sound->PauseGameplaySounds();
  DisableLevel();
  SetActive(panel, true);
  SetLevelTimer(0);
  SetActive(GamePlay, true);
  // Sound goes off last, after the button click has been requested and the gameplay sounds have
  // been paused.
  if (sound) sound->DisableSound();
}

void GameManager::btnResume(fr::Ref<fr::GameObject> panel) {
  ShowMediationInterstitial();
  PlayButtonSound();
  SoundManager* sound = SoundManager::Instance.Get();
  if (sound) sound->ResumeGameplaySounds();
  EnableLevel();
  SetActive(panel, false);
  SetActive(GamePlay, true);
  // This restores the timer value that btnPause set to 0.
  SetLevelTimer(1);
  if (sound) sound->EnableSounds();
}

// ---------------------------------------------------------------- leave or restart

void GameManager::Retry() {
  RestoreSelectedCharacter();
  ShowMediationInterstitial();
  // Sound may still be off from btnPause, so it is enabled before the click is played and the
  // scene changes.
  mission::EnableSounds();
  PlayButtonSound();
  // A restart is a reload of the active scene; no level or mode value is changed here.
  LoadThroughLoading(world().activeSceneName());
}

void GameManager::ClearRecords() { Retry(); }

void GameManager::btnMainMenu() {
  RestoreSelectedCharacter();
  ShowMediationInterstitial();
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // The key is written once, on the first exit that the remote values allow. ShowRateUsPanel tests
  // the same key, so after this write it shows its panel instead of sending the player to the main
  // menu.
  if (RemoteValues::Instance && RemoteValues::Instance->CanGotoGP() && prefs.GetInt(RemoteValues::FirstLoadKey, 0) == 0)
    prefs.SetInt(RemoteValues::FirstLoadKey, 1);
  mission::EnableSounds();
  PlayButtonSound();
  LoadThroughLoading(Constants::MainMenuScene);
}

void GameManager::btnGarage() {
  RestoreSelectedCharacter();
  mission::EnableSounds();
  PlayButtonSound();
  LoadThroughLoading(Constants::CharacterSelectionScene);
}

void GameManager::btnMode() {
  RestoreSelectedCharacter();
  mission::EnableSounds();
  PlayButtonSound();
  LoadThroughLoading(Constants::LevelSelectionScene);
}

void GameManager::btnModeCompleteNext() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // After level 10 of mode 1, a player who does not own character 3 is sent to the character
  // selection with 3 preselected. The early return leaves CurrentMode at 1. If the character is
  // owned, the code below moves on to the next mode.
  if (Constants::CurrentLevel == 10 && Constants::CurrentMode == 1 &&
      prefs.GetInt(Constants::PurchasedCharacterKeyFor(3), 0) == 0) {
    prefs.SetInt(Constants::PurchaseTutorialKey, 1);
    prefs.SetInt(Constants::SelectedCharacterKey, 3);
    LoadThroughLoading(Constants::CharacterSelectionScene);
    return;
  }
  RestoreSelectedCharacter();
  mission::EnableSounds();
  PlayButtonSound();
  Constants::CurrentMode += 1;
  // The new mode is stored as well as held in memory, so leaving mode 1 saves 2 before the level
  // selection loads.
  prefs.SetInt(Constants::SelectedModeKey, Constants::CurrentMode);
  LoadThroughLoading(Constants::LevelSelectionScene);
}

void GameManager::MoreGames() {
  PlayButtonSound();
  fr::Device::OpenUrl(Constants::AccountLink(world()));
}

void GameManager::Quit() { fr::Device::Quit(); }

// ---------------------------------------------------------------- mode-unlock poster

void GameManager::SetLevelSelectionModeFlag() {
#ifdef FIRERIG_HAS_LEVEL_SELECTION
  LevelSelection::IsModeSelected = true;
#else
  fr::Log::Error("LevelSelection Not Available: the saved mode is not reopened");
#endif
}

void GameManager::BtnModePoster() {
  // The flag is set before the mode test, so in a mode other than 1 it is the only effect of this
  // button.
  SetLevelSelectionModeFlag();
  if (Constants::CurrentMode != 1) return;
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  prefs.SetInt(Constants::Mode2UnlockBoundaryKey, 1);
  prefs.SetInt(Constants::SelectedModeKey, 2);
  world().LoadScene(Constants::LevelSelectionScene);
}

void GameManager::btnCloseModePoster() {
  // Closing the poster writes the same unlock key as accepting it does, but leaves the selected
  // mode alone and stays in this scene.
  fr::PreferenceStore::Of(world()).SetInt(Constants::Mode2UnlockBoundaryKey, 1);
  SetActive(RateUsPanel, true);
  SetActive(ModeUnLockPoster, false);
}

// ---------------------------------------------------------------- surprise level

void GameManager::GetRewardedSurpriseLevel() {
  PlayButtonSound();
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  // The callback runs at a time the ads wrapper chooses, so it holds a Ref and looks the manager
  // up again instead of capturing the raw pointer.
  fr::Ref<GameManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (GameManager* manager = self.Get()) manager->OpenRewardedSurpriseLevel();
  });
}

void GameManager::OpenRewardedSurpriseLevel() {
  mission::AnnounceSurpriseLevel(world());
  // The level moves on before the surprise scene loads, because NextLevel reads CanPlayNextLevel
  // there to choose between the game scene and the level selection. With 10 levels, level 4
  // becomes 5 and the flag is true; level 10 stays 10 and the flag is false. A test level leaves
  // both values as they were.
  if (!IsTestLevel()) {
    if (Constants::CurrentLevel < LevelCount()) {
      Constants::CurrentLevel += 1;
      Constants::CanPlayNextLevel = true;
    } else {
      Constants::CanPlayNextLevel = false;
    }
  }
  LoadThroughLoading(Constants::SurpriseLevelScene);
}

void GameManager::StartSurpriseLevel() {
  PlayButtonSound();
  // The guard covers only the analytics event, so a repeated call logs nothing new but still runs
  // the setup below.
  if (!StartEventCalled) {
    StartEventCalled = true;
    LogAnalyticsEvent("SurpriseLevel_" + std::to_string(SurpriseIndex()) + "_Start",
                      "MasterAdsWrapper Instance Not Initialized");
  }
  EnableLevel();
  SetLevelTimer(1);
  SetActive(InstructionsPanel, false);
  SetActive(GamePlay, true);
  SetActive(RCCCanvas, true);
  SetCoinsText(fr::PreferenceStore::Of(world()).GetInt(Constants::CoinsKey, 0));
  ShowMiniMap(true);
  ShowVehicleCamera(true);
}

}  // namespace game
