// Mission end: level complete, game over, reward payment, double reward, next level.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"

namespace game {

namespace {

constexpr const char* kFacadeMissing = "MasterAdsWrapper Instance Not Initialized";

// "Level_" + one-based level + "_Mode_" + mode + suffix, or "SurpriseLevel_" + index + suffix.
std::string MissionEventName(bool surprise, int surpriseIndex, const char* suffix) {
  if (surprise) return "SurpriseLevel_" + std::to_string(surpriseIndex) + suffix;
  return "Level_" + std::to_string(Constants::CurrentLevel + 1) + "_Mode_" + std::to_string(Constants::CurrentMode) +
         suffix;
}

void StopSource(const fr::Ref<fr::AudioSource>& source) {
  if (source) source->Stop();
}

}  // namespace

// ---------------------------------------------------------------- level complete

void GameManager::LevelComplete() {
  if (MissionEnded) return;
  MissionEnded = true;

  // 1-2. Timer and vehicle stop.
  SetLevelTimer(0);
  if (fr::RigidBody* body = VehicleBody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetKinematic(true);
  }
  // 3. Siren off, fanfare.
  if (SoundManager* sound = SoundManager::Instance.Get()) {
    StopSource(sound->SirenSound);
    sound->IsSirenSoundPlaying = false;
    sound->PlayLevelCompleteSound();
  }
  // 4. Celebration on the active role.
  AttachVictoryToActiveRole();
  // 5. Mission HUD away.
  SetActive(FireHealthBG, false);
  if (FireSlider) FireSlider->gameObject().SetActive(false);
  SetActive(ExtinguishUIParticles, false);
  SetActive(GamePlay, false);
  SetActive(RCCCanvas, false);
  SetActive(FPSCanvas, false);
  SetActive(LadderCanvas, false);
  ShowMiniMap(false);
  // 6. Analytics.
  const bool surprise = IsSurpriseLevel();
  LogAnalyticsEvent(MissionEventName(surprise, SurpriseIndex(), "_Complete"), kFacadeMissing);
  if (!surprise) SendProgressionEvent(static_cast<int>(fr::ProgressionAnalytics::Kind::Complete));
  // 7-8.
  StopActiveRoleEffects();
  UnlockNextLevel();
  // 9. The reward after the panel delay.
  StartSequence(LevelCompleteWait());
  // 10-11.
  RestoreSelectedCharacter();
  ReleaseCursor();
}

void GameManager::AttachVictoryToActiveRole() {
  fr::GameObject* parent = nullptr;
  fr::GameObject* moved = nullptr;
  glm::vec3 local(0.0f, 2.09f, 0.0f);
  if (FireFighterUsed || HosePipeUsed) {
    parent = FPSPlayerCharacter.Get();
    moved = FPSPlayer.Get();
    local = {0.0f, 2.0f, 0.0f};
  } else if (RCTruckControlsUsed) {
    parent = RCTruck.Get();
    moved = RCTruck.Get();
    local = {0.0f, 0.5f, 0.0f};
  } else if (DroneUsed) {
    parent = Drone.Get();
    moved = Drone.Get();
    local = {0.0f, 0.0f, 0.0f};
    if (DroneSprayParticles) DroneSprayParticles->Stop();
    if (SoundManager* sound = SoundManager::Instance.Get()) {
      StopSource(sound->ExtinguisherSound);
      sound->IsExtinguisherSoundPlaying = false;
    }
    SetActive(ExtinguishUIParticles, false);
    DroneUsed = false;
  } else {
    parent = SelectedCharacter.Get();
  }

  if (VictoryParticles && parent) {
    fr::Transform& fx = VictoryParticles->transform();
    fx.SetParent(&parent->transform(), false);
    fx.SetLocalPosition(local);
    fx.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    VictoryParticles->SetActive(true);
  }
  if (moved)
    if (fr::GameObject* level = LevelChild(Constants::CurrentLevel))
      moved->transform().SetParent(&level->transform(), true);
}

void GameManager::StopActiveRoleEffects() {
  SoundManager* sound = SoundManager::Instance.Get();
  auto stopWater = [sound] {
    if (!sound) return;
    StopSource(sound->WaterSound);
    sound->IsWaterSoundPlaying = false;
  };
  if (FireFighterUsed) {
    PlayAnimation(FPSPlayer, Constants::FighterIdleAnimation);
    if (sound) {
      StopSource(sound->ExtinguisherSound);
      sound->IsExtinguisherSoundPlaying = false;
    }
    if (ExtinguisherParticles) ExtinguisherParticles->Stop();
    ReleaseCursor();
  } else if (TruckControlsUsed) {
    stopWater();
    WaterPlaying = false;
    SetActive(WaterParticles, false);
    SetActive(ExtinguishUIParticles, false);
    if (SelectedCharacter) CallByName(SelectedCharacter.Get(), "ResetControls", fr::Value(), "TruckAdOns");
    ShowVehicleCamera(true);
    TruckControlsUsed = false;
  } else if (HosePipeUsed) {
    stopWater();
    SetActive(ExtinguishUIParticles, false);
    SetActive(HoseWaterParticles, false);
  } else if (RCTruckControlsUsed) {
    SetActive(RCTruckWater, false);
    stopWater();
    SetActive(ExtinguishUIParticles, false);
    WaterPlaying = false;
    SetActive(RCTruckControls, false);
  }
}

void GameManager::UnlockNextLevel() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Shared();
  if (IsSurpriseLevel()) {
    const int index = SurpriseIndex();
    const int next = index < LevelCount() - 2 ? index + 1 : 0;
    prefs.SetInt(Constants::SurpriseLevelIndexKey, next);
  } else if (Constants::CurrentMode == 1 || Constants::CurrentMode == 2) {
    const std::string key = Constants::UnlockedLevelsKeyFor(Constants::CurrentMode);
    const int counter = prefs.GetInt(key, 1);
    const int next = Constants::NextUnlockedCount(counter, Constants::CurrentLevel);
    if (next != counter) prefs.SetInt(key, next);
  }

  const bool more = Constants::CurrentLevel < LevelCount() - 1;
  SetActive(NextLevelButton, more);
  SetActive(MoreGamesButton, !more);
  if (LevelCompleteTitle) LevelCompleteTitle->SetText(more ? "LEVEL COMPLETE" : "GAME COMPLETE");

  if (prefs.GetInt(Constants::CanShowDRPanel, 0) != 1) {
    const int dailyLevel = RemoteValues::Instance ? RemoteValues::Instance->GetDailyRewardLevelNumber() : 3;
    if (Constants::CurrentLevel == dailyLevel) prefs.SetInt(Constants::CanShowDRPanel, 1);
  }
}

fr::Sequence GameManager::LevelCompleteWait() {
  co_await fr::Wait(PanelDelay);
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get()) {
    ads->ShowRewardedInterStitialHandler();
  } else {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    GiveLevelCompleteReward(1);
  }
}

// ---------------------------------------------------------------- rewards

void GameManager::GiveLevelCompleteReward(int multiplier) {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Shared();
  const long long paid = static_cast<long long>(multiplier) * Constants::RewardCoinsOnLevelComplete;
  prefs.AddInt(Constants::CoinsKey, paid);
  if (RewardCoinsText) RewardCoinsText->SetText(std::to_string(paid));

  SetActive(GamePlay, false);
  SetActive(LevelCompletePanel, true);
  ShowVehicleCamera(false);
  CallLevelManager("DisableSpecificLevel");

  Constants::CurrentLevel += 1;
  prefs.SetInt(Constants::SelectedLevelKeyFor(Constants::CurrentMode), Constants::CurrentLevel);
}

void GameManager::GiveRewardTime() {
  fr::GameObject* level = ActiveLevelObject();
  if (level) {
    const fr::TypeRegistry& registry = fr::TypeRegistry::Get();
    std::vector<fr::GameObject*> pending{level};
    while (!pending.empty()) {
      fr::GameObject* object = pending.back();
      pending.pop_back();
      if (registry.FindOp(*object, "GiveRewardTime", "TimeManager")) {
        CallByName(object, "GiveRewardTime", fr::Value(), "TimeManager");
        return;
      }
      const auto& children = object->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&(*it)->gameObject());
    }
  }
  fr::Log::Error("TimeManager Not Found in the active level!!!");
}

void GameManager::GetDoubleUpReward() {
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error("Master Ads Wrapper Not Initialized!!!");
    return;
  }
  fr::Ref<GameManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (GameManager* manager = self.Get()) manager->DoubleReward();
  });
}

void GameManager::DoubleReward() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Shared();
  const int reward = Constants::RewardCoinsOnLevelComplete;
  prefs.AddInt(Constants::CoinsKey, reward);
  if (RewardCoinsText) RewardCoinsText->SetText(std::to_string(static_cast<long long>(CoinsMuliplier) * reward));
  CoinsMuliplier += 1;
  LogAnalyticsEvent("KEL4_2XRewardClaimned", "MasterAdsWrapper Instance Is Not Initialized!!!");
}

// ---------------------------------------------------------------- leaving the level-complete panel

void GameManager::ShowRateUsPanel() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Shared();
  if (RemoteValues::Instance && RemoteValues::Instance->CanGotoGP() && prefs.GetInt(RemoteValues::FirstLoadKey, 0) == 0) {
    prefs.SetInt(RemoteValues::FirstLoadKey, 1);
    LoadThroughLoading(Constants::MainMenuScene);
    return;
  }
  SetActive(LevelCompletePanel, false);
  SetActive(RateUsPanel, true);
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get())
    ads->ShowInterstitial();
  else
    fr::Log::Error("Master Ads Wrapper Not Initialized!!!");
}

void GameManager::ShowSurpriseLevelScreen() {
  PlayButtonSound();
  NextLevel();
}

void GameManager::NextLevel() {
  PlayButtonSound();
  if (SelectedCharacter)
    if (auto* controller = SelectedCharacter->GetComponent<fr::VehicleController>()) {
      controller->input.steer = 0.0f;
      controller->input.throttle = 0.0f;
      controller->input.brake = 0.0f;
    }

  fr::PreferenceStore& prefs = fr::PreferenceStore::Shared();
  // The purchase offer for the level just left behind, or "" when none applies.
  auto offer = [&prefs](bool after4And7, bool after10) -> std::string {
    if (Constants::CurrentMode != 1) return "";
    struct Row {
      int level;
      int vehicle;
      bool allowed;
    };
    const Row rows[] = {{4, 1, after4And7}, {7, 2, after4And7}, {10, 3, after10}};
    for (const Row& row : rows) {
      if (!row.allowed || Constants::CurrentLevel != row.level) continue;
      if (prefs.GetInt(Constants::PurchasedCharacterKeyFor(row.vehicle), 0) != 0) continue;
      prefs.SetInt(Constants::PurchaseTutorialKey, 1);
      prefs.SetInt(Constants::SelectedCharacterKey, row.vehicle);
      return Constants::CharacterSelectionScene;
    }
    return "";
  };

  std::string target;
  if (IsSurpriseLevel()) {
    target = Constants::CanPlayNextLevel ? Constants::GameSceneFor(Constants::CurrentMode)
                                         : std::string(Constants::LevelSelectionScene);
  } else if (RemoteValues::Instance && RemoteValues::Instance->CanGotoModeSelection()) {
    target = offer(true, true);
    if (target.empty()) target = Constants::LevelSelectionScene;
  } else {
    if (IsTestLevel()) return;
    if (Constants::CurrentLevel >= LevelCount()) {
      target = offer(false, true);
      if (target.empty()) target = Constants::LevelSelectionScene;
    } else {
      target = offer(true, false);
      if (target.empty()) target = world().activeSceneName();
    }
  }
  LoadThroughLoading(target);
}

// ---------------------------------------------------------------- game over

void GameManager::GameOver() {
  if (MissionEnded) return;
  MissionEnded = true;
  SetLevelTimer(0);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayLevelFailSound();
  LogAnalyticsEvent(MissionEventName(IsSurpriseLevel(), SurpriseIndex(), "_Fail"), kFacadeMissing);
  RestoreSelectedCharacter();
  StartSequence(GameOverWait());
}

fr::Sequence GameManager::GameOverWait() {
  co_await fr::Wait(PanelDelay);
  SetActive(GamePlay, false);
  SetActive(LevelFailPanel, true);
  CallLevelManager("DisableSpecificLevel");
}

}  // namespace game
