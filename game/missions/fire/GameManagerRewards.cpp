// Rewards and the way out of a won mission: reward payment, double reward, extra time, the
// rate-us step and the choice of the next scene.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/fire/TimeManager.h"

namespace game {

// ---------------------------------------------------------------- rewards

void GameManager::GiveLevelCompleteReward(int multiplier) {
  mission::PayLevelReward(world(), multiplier, RewardCoinsText.Get());

  SetActive(GamePlay, false);
  SetActive(LevelCompletePanel, true);
  ShowVehicleCamera(false);
  DisableLevel();
  mission::AdvanceSelectedLevel(world());
}

void GameManager::GiveRewardTime() {
  // The first timer on the active level's object or below it, in hierarchy order.
  if (fr::GameObject* level = ActiveLevelObject())
    if (TimeManager* timer = level->GetComponentInChildren<TimeManager>(true)) {
      // Only the first timer found gets the extra time. The return keeps the error below for the
      // two failures: no active level object, or no timer in it.
      timer->GiveRewardTime();
      return;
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
  // The reward is paid in the callback, not at the button press, and only if the manager can still
  // be reached then.
  ads->ShowRewardedVideo([self] {
    if (GameManager* manager = self.Get()) manager->DoubleReward();
  });
}

void GameManager::DoubleReward() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  const int reward = Constants::RewardCoinsOnLevelComplete;
  // Each claim adds one plain reward to the stored coins, while the text shows the multiplied
  // total. If CoinsMuliplier is 2 and the reward 500, the store gains 500, the text reads 1000 and
  // the multiplier becomes 3, so another claim would show 1500. The product is formed as long long
  // so that it cannot overflow an int.
  prefs.AddInt(Constants::CoinsKey, reward);
  if (RewardCoinsText) RewardCoinsText->SetText(std::to_string(static_cast<long long>(CoinsMuliplier) * reward));
  CoinsMuliplier += 1;
  LogAnalyticsEvent("KEL4_2XRewardClaimned", "MasterAdsWrapper Instance Is Not Initialized!!!");
}

// ---------------------------------------------------------------- leaving the level-complete panel

void GameManager::ShowRateUsPanel() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // The first time the remote values allow it, the player goes to the main menu and the rate-us
  // panel is skipped. The key is written before the load, so this happens once, and btnMainMenu
  // can use it up as well.
  if (RemoteValues::Instance && RemoteValues::Instance->CanGotoGP() && prefs.GetInt(RemoteValues::FirstLoadKey, 0) == 0) {
    prefs.SetInt(RemoteValues::FirstLoadKey, 1);
    LoadThroughLoading(Constants::MainMenuScene);
    return;
  }
  SetActive(LevelCompletePanel, false);
  SetActive(RateUsPanel, true);
  mission::ShowFacadeInterstitial();
}

void GameManager::ShowSurpriseLevelScreen() {
  PlayButtonSound();
  NextLevel();
}

void GameManager::NextLevel() {
  PlayButtonSound();
  if (SelectedCharacter)
    if (auto* controller = SelectedCharacter->GetComponent<fr::VehicleController>()) {
      // Input still held at this moment is cleared so that it does not go on driving the truck
      // while the next scene loads.
      controller->input.steer = 0.0f;
      controller->input.throttle = 0.0f;
      controller->input.brake = 0.0f;
    }

  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // The purchase offer for the level just left behind, or "" when none applies.
  auto offer = [&prefs](bool after4And7, bool after10) -> std::string {
    if (Constants::CurrentMode != 1) return "";
    struct Row {
      int level;
      int vehicle;
      bool allowed;
    };
    // Each row pairs a finished level with the vehicle offered after it. After level 4, with
    // after4And7 set and vehicle 1 not owned, the result is the character selection scene; if
    // vehicle 1 is owned, no other row matches level 4 and the result is empty.
    const Row rows[] = {{4, 1, after4And7}, {7, 2, after4And7}, {10, 3, after10}};
    for (const Row& row : rows) {
      if (!row.allowed || Constants::CurrentLevel != row.level) continue;
      if (prefs.GetInt(Constants::PurchasedCharacterKeyFor(row.vehicle), 0) != 0) continue;
      // A match also writes the tutorial flag and the selected vehicle, so offer should be called
      // only when its result decides the target.
      prefs.SetInt(Constants::PurchaseTutorialKey, 1);
      prefs.SetInt(Constants::SelectedCharacterKey, row.vehicle);
      return Constants::CharacterSelectionScene;
    }
    return "";
  };

  std::string target;
  // OpenRewardedSurpriseLevel has already advanced the level and set this flag, so no level number
  // is changed here and no purchase offer is made.
  if (IsSurpriseLevel()) {
    target = Constants::CanPlayNextLevel ? Constants::GameSceneFor(Constants::CurrentMode)
                                         : std::string(Constants::LevelSelectionScene);
  } else if (RemoteValues::Instance && RemoteValues::Instance->CanGotoModeSelection()) {
    // On this path every row may apply, and without an offer the player goes to the level
    // selection, even when further levels remain.
    target = offer(true, true);
    if (target.empty()) target = Constants::LevelSelectionScene;
  } else {
    // A test level has no successor here: the method ends without loading a scene.
    if (IsTestLevel()) return;
    // On the last level only the level 10 offer can apply, and before it only those for 4 and 7.
    // With 10 levels, level 7 can offer vehicle 2, level 10 can offer vehicle 3, and level 5
    // reloads the active scene.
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

}  // namespace game
