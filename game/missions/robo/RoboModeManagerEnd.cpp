// Mission end: level complete, game over, the unlock of the next robot level, rewards and the
// way to the next level.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/ProgressionAnalytics.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

// ---------------------------------------------------------------- level complete

void RoboModeManager::LevelComplete() {
  // When EnterPhase refuses the change nothing below runs, so a refused call neither unlocks a
  // level nor sends analytics a second time.
  if (!EnterPhase(MissionPhase::Completed)) return;
  SetLevelTimer(0);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayLevelCompleteSound();
  ShowFireDisplay(false);
  SetActive(ExtinguishUIParticles, false);
  SetActive(GamePlay, false);
  SetActive(RCCCanvas, false);
  SetActive(DroneCanvas, false);
  SetActive(FireFighterCanvas, false);
  SetActive(LadderCanvas, false);
  ShowMiniMap(false);
  SetActive(VictoryParticles, true);
  // A running spray of the tool in use stops (a toggle while it is off would start it instead).
  if (SprayPlaying) {
    // Going through the toggles rather than StopSpray also flips SprayPlaying back to false and,
    // for the robot, returns it to its idle animation.
    if (DroneUsed())
      SprayDroneExtinguisher();
    else if (FireFighterUsed())
      SprayExtinguisher();
  }
  UnlockNextLevel();
  SendLevelEvent("_RoboMode_Complete");
  mission::SendProgressionEvent(world(), static_cast<int>(fr::ProgressionAnalytics::Kind::Complete), "RoboMode_Level_");
  StartSequence(mission::LevelCompleteWait(PanelDelay, this));
  ReAssignPurchasedCharacter();
}

void RoboModeManager::UnlockNextLevel() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // A player with nothing stored yet counts as having one level unlocked. The member keeps the
  // value read here, even when the next line stores a higher one.
  UnlockedLevels = prefs.GetInt(Constants::Mode3UnlockedLevels, 1);
  // CurrentLevel counts from 0 and the stored value counts levels, so they meet only when the
  // newest unlocked level was just finished. Finishing index 2 with 3 stored writes 4; replaying
  // index 0 with 3 stored changes nothing.
  if (UnlockedLevels == Constants::CurrentLevel + 1) prefs.SetInt(Constants::Mode3UnlockedLevels, UnlockedLevels + 1);

  // With ten levels, indexes 0 to 8 offer the next-level button, and index 9 offers the more-games
  // button and the other title.
  const bool more = Constants::CurrentLevel < LevelCount() - 1;
  SetActive(NextLevelButton, more);
  SetActive(MoreGamesButton, !more);
  if (LevelCompleteTitle) LevelCompleteTitle->SetText(more ? "LEVEL COMPLETE" : "GAME COMPLETE");
}

// ---------------------------------------------------------------- game over

void RoboModeManager::GameOver() {
  // As in LevelComplete, a refused phase change ends the call before the timer, the sound or the
  // fail panel is touched.
  if (!EnterPhase(MissionPhase::Failed)) return;
  SetLevelTimer(0);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayLevelFailSound();
  SendLevelEvent("_RoboMode_Fail");
  ReAssignPurchasedCharacter();
  StartSequence(GameOverWait());
}

fr::Sequence RoboModeManager::GameOverWait() {
  // Unlike LevelComplete, which hides the gameplay UI at once, a failed mission keeps the UI and
  // the level up for PanelDelay, and only then does the fail panel take their place.
  co_await fr::Wait(PanelDelay);
  SetActive(GamePlay, false);
  SetActive(LevelFailPanel, true);
  DisableLevel();
}

// ---------------------------------------------------------------- rewards

void RoboModeManager::GiveLevelCompleteReward(int multiplier) {
  mission::PayLevelReward(world(), multiplier, RewardCoinsText.Get());
  SetActive(GamePlay, false);
  SetActive(LevelCompletePanel, true);
  DisableLevel();
  mission::AdvanceSelectedLevel(world());
}

void RoboModeManager::GiveRewardTime() { fr::Log::Error("Robot levels have no level time to extend!!!"); }

void RoboModeManager::GetDoubleUpReward() {
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error("Master Ads Wrapper Not Initialized!!!");
    return;
  }
  // The callback runs whenever the video reports back. It looks the manager up again through the
  // Ref, so a manager destroyed in the meantime is skipped instead of being used through a stale
  // pointer.
  fr::Ref<RoboModeManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (RoboModeManager* m = self.Get()) m->DoubleReward();
  });
}

void RoboModeManager::DoubleReward() {
  const int reward = Constants::RewardCoinsOnLevelComplete;
  // Only one further reward is added, since GiveLevelCompleteReward handles the first payment.
  // With a reward of 500, 500 coins are added here while the text shows 1000.
  fr::PreferenceStore::Of(world()).AddInt(Constants::CoinsKey, reward);
  // The 2LL makes the product 64-bit, so doubling a large reward cannot overflow int.
  if (RewardCoinsText) RewardCoinsText->SetText(std::to_string(2LL * reward));
  mission::LogAnalyticsEvent("KEL4_2XRewardClaimned", "MasterAdsWrapper Instance Is Not Initialized!!!");
}

// ---------------------------------------------------------------- the way out

void RoboModeManager::ShowRateUsPanel() {
  SetActive(RateUsPanel, true);
  SetActive(LevelCompletePanel, false);
  mission::ShowFacadeInterstitial();
}

void RoboModeManager::ShowSurpriseLevelScreen() {
  mission::PlayButtonSound();
  NextLevel();
}

void RoboModeManager::NextLevel() {
  mission::PlayButtonSound();
  if (IsTestLevel()) return;
  // The next robot level is played by reloading the active scene. With ten levels, a CurrentLevel
  // of 9 still reloads it, while 10 is past the end and leads to level selection.
  LoadThroughLoading(Constants::CurrentLevel < LevelCount() ? world().activeSceneName()
                                                            : std::string(Constants::LevelSelectionScene));
}

// ---------------------------------------------------------------- fire display

void RoboModeManager::FillFireSlider(float fraction) {
  // The slider shows what is left, so the fraction is inverted: 0.25 sets the slider to 0.75, and
  // 1 empties it. The value is not clamped here.
  if (FireSlider) FireSlider->SetValue(1.0f - fraction);
}

MissionController::FireDisplay RoboModeManager::FireDisplayParts() const {
  // The pointers are matched to FireDisplay by position, so their order has to follow its
  // declaration.
  return {FireHealthBG.Get(), FireSlider.Get(), FireHealthBar.Get(), ExtinguishUIParticles.Get()};
}

// Both mission ends call this, and so do the restart and leave buttons before they load a scene,
// so the selection is restored on each of those ways out.
void RoboModeManager::ReAssignPurchasedCharacter() { mission::RestoreSelectedCharacter(world()); }

}  // namespace game
