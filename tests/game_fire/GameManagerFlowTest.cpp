// Mission flow of the fire mission controller: start, spawn, completion, failure, rewards,
// the way out of the level-complete panel, pause and resume, analytics.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/SoundManager.h"
#include "game/world/TruckAdOns.h"

namespace game::test {
namespace {

using fr::LogLevel;

// Dereferences the result without a check, so pass only mode and level pairs that have a reward.
// The tests compute their expected payments with it, except the coin limit test, which spells out
// 31 for mode 1, level 0.
int Reward(int mode, int level) { return *Constants::ComputeLevelReward(mode, level); }

// Several tests call Start more than once, usually in a loop over cases. Preferences, remote
// values and the Constants statics are shared state that one pass can leave behind for the next,
// so each loop sets what it depends on before it starts a mission.
class GameManagerFlowTest : public GameManagerTest {
 protected:
  // Completes the level and waits out the panel delay (the reward is paid then).
  void CompleteAndWait(Mission& m) {
    // The delay ends between 0.8 and 1.2 seconds after LevelComplete, as
    // TheRewardWaitsForThePanelDelay shows. A run much shorter than 1.2 would check the coins
    // before they are paid.
    m.gm->LevelComplete();
    Run(1.2);
  }
};

// ---------------------------------------------------------------- start and spawn

TEST_F(GameManagerFlowTest, StartRegistersTheControllerComputesTheRewardAndActivatesTheLevel) {
  // Has to come before Start, because the start event is sent while the mission starts.
  MakeFacadeAndAnalytics();
  Mission& m = Start(2, 3);
  EXPECT_EQ(GameManager::Instance.Get(), m.gm);
  EXPECT_EQ(MissionController::Current(), static_cast<MissionController*>(m.gm));
  // Mode 2 levels sit behind an offset of 11 in the reward table, so level 3 reads entry 14.
  EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, Constants::LevelReward(3 + 11));
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_EQ(m.levels->handlerCalls, 1);
  EXPECT_TRUE(m.levels->Active()->activeSelf());
  // The driving interface and its camera stay off through the intro. BtnSkipCutScene is what
  // switches them on.
  EXPECT_FALSE(m.gm->GamePlay->activeSelf());
  EXPECT_FALSE(m.gm->RCCCanvas->activeSelf());
  EXPECT_FALSE(m.gm->RCCCamera->activeSelf());
  EXPECT_TRUE(m.gm->StartEventCalled);
}

TEST_F(GameManagerFlowTest, TheControllerUnregistersWhenDestroyed) {
  Mission& m = Start(1, 0);
  world().Destroy(&m.gm->gameObject());
  // The references are checked only after a full frame, so the test says nothing about their state
  // between Destroy and the end of that frame.
  world().Step(1.0 / 60.0);
  EXPECT_FALSE(GameManager::Instance);
  EXPECT_EQ(MissionController::Of(MissionController::Kind::Fire), nullptr);
}

TEST_F(GameManagerFlowTest, ASavedVehicleThatIsNoChildOfTheHolderSpawnsVehicleZeroWithAnError) {
  struct Case {
    int selected;
    int spawned;
    bool error;
  };
  // The holder has vehicles 0 to 3. The cases cover an index far too high, a negative one, the
  // first one past the end (4) and a valid one (2), which must spawn without the error.
  for (const Case& c : {Case{7, 0, true}, Case{-1, 0, true}, Case{4, 0, true}, Case{2, 2, false}}) {
    SCOPED_TRACE(c.selected);
    Constants::SelectedCharacter = c.selected;
    // Opened before Start, since the error is logged during the spawn.
    fr::LogCapture cap;
    Mission& m = Start(1, 0);
    ASSERT_TRUE(m.gm->SelectedCharacter);
    EXPECT_EQ(m.gm->SelectedCharacter.Get(), m.trucks[c.spawned]);
    EXPECT_TRUE(m.trucks[c.spawned]->activeSelf());
    EXPECT_EQ(m.trucks[c.spawned]->transform().parent(), &m.spawn->transform());
    EXPECT_EQ(m.trucks[c.spawned]->transform().position(), m.spawn->transform().position());
    // The truck is held in place until the intro ends; a later test checks that skipping the intro
    // releases it.
    EXPECT_TRUE(m.trucks[c.spawned]->GetComponent<fr::RigidBody>()->isKinematic());
    const std::string text = "Selected Character " + std::to_string(c.selected) +
                             " is not a vehicle of CharacterHolder (4 vehicles); vehicle 0 is spawned instead";
    // Compares with the flag instead of only expecting the text, so the valid index also proves
    // that no error was logged.
    EXPECT_EQ(cap.Has(LogLevel::Error, text), c.error);
  }
}

TEST_F(GameManagerFlowTest, TheIntroEndShowsTheControlsAndTheDrivePhaseStartsOnce) {
  Mission& m = Start(1, 0);
  auto* miniMap = m.gm->MiniMap->GetComponent<fr::RectTransform>();
  // During the intro the minimap is parked at x = -850 instead of being deactivated. Ending the
  // intro moves it to x = 200 at the same height.
  EXPECT_EQ(miniMap->anchoredPosition(), glm::vec2(-850.0f, -370.0f));
  m.gm->BtnSkipCutScene();
  EXPECT_EQ(miniMap->anchoredPosition(), glm::vec2(200.0f, -370.0f));
  EXPECT_TRUE(m.gm->MiniMapRoot()->activeSelf());
  EXPECT_TRUE(m.gm->GamePlay->activeSelf());
  EXPECT_TRUE(m.gm->RCCCanvas->activeSelf());
  EXPECT_TRUE(m.gm->InstructionsPanel->activeSelf());
  EXPECT_TRUE(m.gm->RCCCamera->activeSelf());
  EXPECT_FALSE(m.trucks[0]->GetComponent<fr::RigidBody>()->isKinematic());

  // The second call must have no effect, because the drive phase can be requested again after it
  // has begun.
  m.gm->OneTimeAStart();
  m.gm->OneTimeAStart();
  EXPECT_TRUE(m.gm->isOneTimeCalled());
  // The level holder of these tests records each timer switch, 1 for start and 0 for stop.
  // Comparing the whole list proves that the timer was started exactly once.
  EXPECT_EQ(m.levels->timer, std::vector<int>{1});
}

TEST_F(GameManagerFlowTest, TheOnRoadRouteIsShownInTheFirstFiveCareerLevelsWhenSwitchedOn) {
  struct Case {
    int mode;
    int level;
    bool remoteSwitch;
    bool shown;
  };
  // Levels are zero-based, so level 4 is the fifth and last one with the route and level 5 the
  // first without it. The last two cases change only the mode or only the switch.
  const Case cases[] = {{1, 0, true, true}, {1, 4, true, true}, {1, 5, true, false},
                        {2, 0, true, false}, {1, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.level) + (c.remoteSwitch ? " on" : " off"));
    SetRemote(RemoteValues::OnRoadNavKey, c.remoteSwitch);
    Mission& m = Start(c.mode, c.level);
    m.gm->SetNavigationTarget();
    // The spawn point counts its calls, so an expected 1 also rules out showing the route twice.
    EXPECT_EQ(m.spawn->GetComponent<RecordingSpawnPoint>()->shown, c.shown ? 1 : 0);
  }
}

// ---------------------------------------------------------------- completion and reward

TEST_F(GameManagerFlowTest, CompletionPaysTheRewardAndAdvancesTheModeCounter) {
  struct Case {
    int mode;
    int level;
    int counterBefore;
    int counterAfter;
  };
  const Case cases[] = {
      {1, 0, 1, 2},  // first career level
      {2, 3, 4, 5},  // highest unlocked challenge level
      {1, 0, 5, 5},  // replay of an unlocked level does not unlock
  };
  // The counter holds the number of unlocked levels, so a level is the highest unlocked one when
  // its index is the counter minus one. Mode 2, level 3 with counter 4 therefore moves on to 5,
  // while level 0 with counter 5 leaves it at 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.level));
    const std::string counterKey = Constants::UnlockedLevelsKeyFor(c.mode);
    prefs().SetInt(counterKey, c.counterBefore);
    // Starting from 100 instead of nothing shows that the reward is added to the balance and does
    // not replace it.
    prefs().SetInt(Constants::CoinsKey, 100);
    Mission& m = Start(c.mode, c.level);
    // Fetched before completion, which moves CurrentLevel on, so that the later check is about the
    // level just played.
    fr::GameObject* level = m.levels->Active();
    CompleteAndWait(m);
    const int reward = Reward(c.mode, c.level);
    EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 100 + reward);
    EXPECT_EQ(m.gm->RewardCoinsText->text(), std::to_string(reward));
    EXPECT_EQ(prefs().GetInt(counterKey), c.counterAfter);
    // The selection moves to the following level on a replay too. In the third case it goes from 0
    // to 1 although nothing is unlocked.
    EXPECT_EQ(Constants::CurrentLevel, c.level + 1);
    EXPECT_EQ(prefs().GetInt(Constants::SelectedLevelKeyFor(c.mode)), c.level + 1);
    EXPECT_TRUE(m.gm->LevelCompletePanel->activeSelf());
    EXPECT_FALSE(m.gm->GamePlay->activeSelf());
    EXPECT_FALSE(level->activeSelf());
    // The last recorded timer switch must be the stop.
    EXPECT_EQ(m.levels->timer.back(), 0);
  }
}

// The win is celebrated on the truck: its light bar switches on with the fanfare, and only on a win.
TEST_F(GameManagerFlowTest, TheTrucksLightsFlashOnAWinAndStayOffOnAFailure) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "failure");
    Mission& m = Start(1, 0);
    fr::GameObject* truck = m.gm->SelectedCharacter.Get();
    ASSERT_NE(truck, nullptr);
    // The light is added after Start, because the truck to hang it on is known only once the
    // vehicle has spawned. It begins switched off, so an active light can only come from the win.
    fr::GameObject* light = world().CreateObject("SirenLight", truck);
    light->SetActive(false);
    truck->AddComponent<TruckAdOns>()->SirenLights = {fr::Ref<fr::GameObject>(light)};
    win ? m.gm->LevelComplete() : m.gm->GameOver();
    // A tenth of a second is well short of the panel delay, so the lights have to react to the end
    // of the mission itself and not to the panel.
    Run(0.1);
    EXPECT_EQ(light->activeSelf(), win);
  }
}

TEST_F(GameManagerFlowTest, RewardsAtTheCoinLimitHoldAtTheLimitWithAWarning) {
  MakeFacadeAndAnalytics();
  MakeReadyWrapper();
  ads().SetRewardedOutcome(fr::AdMediation::RewardedOutcome::Watched);
  // This is the largest 32-bit signed integer, so any further coin would overflow.
  prefs().SetInt(Constants::CoinsKey, 2147483647);
  Mission& m = Start(1, 0);
  // The start interstitial has to be finished first, or FinishAd further down would not be dealing
  // with the rewarded advert alone.
  DrainAds();
  fr::LogCapture cap;
  CompleteAndWait(m);
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 2147483647) << "never wraps negative";
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "PreferenceStore: Coins held at 2147483647: 2147483647 + 31 does not fit"));

  // The doubled reward pays another 31 coins and meets the same limit, which brings the count of
  // this warning to two.
  m.gm->GetDoubleUpReward();
  FinishAd();
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 2147483647);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "PreferenceStore: Coins held at 2147483647: 2147483647 + 31 does not fit"), 2);
  // A multiplier that would overflow the payment itself holds too.
  m.gm->GiveLevelCompleteReward(2147483647);
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 2147483647);
  // The text shows the full product, 66571993057, which needs 64-bit arithmetic, while the balance
  // stays at the limit.
  EXPECT_EQ(m.gm->RewardCoinsText->text(), std::to_string(2147483647LL * 31));
}

TEST_F(GameManagerFlowTest, TheRewardWaitsForThePanelDelay) {
  Mission& m = Start(1, 0);
  m.gm->LevelComplete();
  // Checks both sides of the delay: nothing is paid or shown at 0.8 seconds, and the reward is
  // there at 1.2.
  Run(0.8);
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 0);
  EXPECT_FALSE(m.gm->LevelCompletePanel->activeSelf());
  Run(0.4);
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), Reward(1, 0));
}

TEST_F(GameManagerFlowTest, TheLastLevelShowsGameCompleteWithTheMoreGamesButton) {
  struct Case {
    int level;
    const char* title;
    bool next;
  };
  // Ten career levels are numbered 0 to 9. Level 9 has no successor, so the next button gives way
  // to the other one, while level 8 still offers it.
  for (const Case& c : {Case{9, "GAME COMPLETE", false}, Case{8, "LEVEL COMPLETE", true}}) {
    SCOPED_TRACE(c.level);
    Mission& m = Start(1, c.level);
    m.gm->LevelComplete();
    // No time has passed since LevelComplete, so the title and buttons are set at once, ahead of
    // the delayed panel.
    EXPECT_EQ(m.gm->LevelCompleteTitle->text(), c.title);
    EXPECT_EQ(m.gm->NextLevelButton->activeSelf(), c.next);
    EXPECT_EQ(m.gm->MoreGamesButton->activeSelf(), !c.next);
  }
}

TEST_F(GameManagerFlowTest, CompletionAndFailureTakeEffectOncePerMission) {
  enum End { Complete, Fail };
  struct Case {
    End first;
    End second;
  };
  // Covers all four orders of two endings. The first one decides the outcome, and the second is
  // ignored whether it agrees or not.
  for (const Case& c : {Case{Complete, Complete}, Case{Complete, Fail}, Case{Fail, Complete}, Case{Fail, Fail}}) {
    SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second));
    // Both values are reset in each pass, because an earlier winning pass has paid coins and
    // unlocked a level.
    prefs().SetInt(Constants::CoinsKey, 0);
    prefs().SetInt(Constants::Mode1UnlockedLevels, 1);
    Mission& m = Start(1, 0);
    for (End e : {c.first, c.second}) e == Complete ? m.gm->LevelComplete() : m.gm->GameOver();
    // Long enough for a delayed panel or payment of the second call to show up as well, if it had
    // wrongly been scheduled.
    Run(3.0);
    const bool won = c.first == Complete;
    EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), won ? Reward(1, 0) : 0);
    EXPECT_EQ(prefs().GetInt(Constants::Mode1UnlockedLevels), won ? 2 : 1);
    EXPECT_EQ(Constants::CurrentLevel, won ? 1 : 0);
    EXPECT_EQ(m.gm->LevelCompletePanel->activeSelf(), won);
    EXPECT_EQ(m.gm->LevelFailPanel->activeSelf(), !won);
  }
}

TEST_F(GameManagerFlowTest, DoubleRewardPaysOneMoreRewardEachTimeAndShowsTwoThenThreeTimes) {
  MakeFacadeAndAnalytics();
  MakeReadyWrapper();
  ads().SetRewardedOutcome(fr::AdMediation::RewardedOutcome::Watched);
  Mission& m = Start(1, 2);
  DrainAds();  // the start interstitial
  CompleteAndWait(m);
  const int reward = Reward(1, 2);
  ASSERT_EQ(prefs().GetInt(Constants::CoinsKey), reward);

  // Each watched advert pays one more base reward R, while the text shows the multiplied total.
  // Coins go R, 2R, 3R, and the multiplier stands at 4 after the second advert, ready for the next
  // one.
  m.gm->GetDoubleUpReward();
  FinishAd();
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 2 * reward);
  EXPECT_EQ(m.gm->RewardCoinsText->text(), std::to_string(2 * reward));

  for (int k = 0; k < 40; ++k) world().Step(1.0);  // the next rewarded advert loads
  m.gm->GetDoubleUpReward();
  FinishAd();
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 3 * reward);
  EXPECT_EQ(m.gm->RewardCoinsText->text(), std::to_string(3 * reward));
  EXPECT_EQ(m.gm->CoinsMuliplier, 4);
  EXPECT_EQ(Events("KEL4_2XRewardClaimned"), 2);
}

TEST_F(GameManagerFlowTest, DoubleRewardWithoutTheFacadeLogsAndPaysNothing) {
  Mission& m = Start(1, 0);
  fr::LogCapture cap;
  m.gm->GetDoubleUpReward();
  // The error is the only outcome here: without the facade no advert can be shown, and so no coins
  // are paid.
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Master Ads Wrapper Not Initialized!!!"));
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 0);
}

// ---------------------------------------------------------------- leaving the level-complete panel

TEST_F(GameManagerFlowTest, TheDirectToGameplayBranchSendsThePlayerToTheMenuOnlyOnce) {
  SetRemote(RemoteValues::FirstLoadKey, true);
  Mission& m = Start(1, 0);
  CompleteAndWait(m);

  // The first call stores a 1 under the same key as the remote switch. That stored mark makes the
  // second call show the rate panel although the switch is still on.
  m.gm->ShowRateUsPanel();
  EXPECT_EQ(Constants::SceneToLoad, Constants::MainMenuScene);
  EXPECT_EQ(prefs().GetInt(RemoteValues::FirstLoadKey), 1);
  EXPECT_FALSE(m.gm->RateUsPanel->activeSelf());

  // Reset between the calls, so that a new scene request can be told from the one left by the
  // first call.
  Constants::SceneToLoad = "";
  m.gm->ShowRateUsPanel();
  EXPECT_EQ(Constants::SceneToLoad, "");
  EXPECT_TRUE(m.gm->RateUsPanel->activeSelf());
  EXPECT_FALSE(m.gm->LevelCompletePanel->activeSelf());
}

TEST_F(GameManagerFlowTest, NextLevelOffersAVehicleAfterLevelsFourSevenAndTen) {
  struct Case {
    int finished;      // zero-based level just completed
    int vehicle;       // vehicle offered after it (-1: none)
    bool owned;        // the player owns that vehicle
    bool modeSwitch;   // remote mode-selection switch
    const char* target;
  };
  // Finishing levels 3, 6 and 9 offers vehicles 1, 2 and 3, and an offer takes precedence over the
  // mode switch. With no offer due, the switch chooses between the next level and the level
  // selection. Level 9 leads to the selection even with the switch off, as no level follows it.
  const Case cases[] = {
      {3, 1, false, false, "Character Selection"},
      {3, 1, true, false, "Gameplay1"},
      {3, 1, true, true, "Level Selection"},
      {6, 2, false, false, "Character Selection"},
      {6, 2, false, true, "Character Selection"},
      {9, 3, false, false, "Character Selection"},
      {9, 3, true, false, "Level Selection"},
      {4, -1, false, false, "Gameplay1"},
      {4, -1, false, true, "Level Selection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finished) + (c.owned ? " owned" : "") + (c.modeSwitch ? " switch" : ""));
    SetRemote(remote().NextButtonKey, c.modeSwitch);
    // Must come before the ownership is written, and removes the purchases and tutorial marks of
    // earlier passes.
    prefs().DeleteAll();
    if (c.vehicle > 0 && c.owned) prefs().SetInt(Constants::PurchasedCharacterKeyFor(c.vehicle), 1);
    Mission& m = Start(1, c.finished);
    CompleteAndWait(m);
    // Entered through the surprise screen and not through NextLevel, so the passage from one to
    // the other is covered too.
    m.gm->ShowSurpriseLevelScreen();
    EXPECT_EQ(Constants::SceneToLoad, c.target);
    // The offer is derived from the target scene. An offer also saves the offered vehicle as the
    // selected one and marks the purchase tutorial; otherwise both keys read 0.
    const bool offered = std::string(c.target) == Constants::CharacterSelectionScene;
    EXPECT_EQ(prefs().GetInt(Constants::PurchaseTutorialKey), offered ? 1 : 0);
    EXPECT_EQ(prefs().GetInt(Constants::SelectedCharacterKey), offered ? c.vehicle : 0);
  }
}

TEST_F(GameManagerFlowTest, NoPurchaseOfferOutsideTheCareerMode) {
  // Uses level 3 on purpose: in mode 1 finishing this level offers vehicle 1, so only the mode can
  // suppress it here.
  Mission& m = Start(2, 3);
  CompleteAndWait(m);
  m.gm->NextLevel();
  EXPECT_EQ(Constants::SceneToLoad, "Gameplay2");
  EXPECT_EQ(prefs().GetInt(Constants::PurchaseTutorialKey), 0);
}

TEST_F(GameManagerFlowTest, NextLevelGoesThroughTheLoadingScene) {
  Mission& m = Start(1, 0);
  CompleteAndWait(m);
  m.gm->NextLevel();
  // After one frame the active scene is the loading scene, while SceneToLoad holds the real
  // destination for it.
  world().Step(1.0 / 60.0);
  EXPECT_EQ(world().activeSceneName(), Constants::LoadingScene);
  EXPECT_EQ(Constants::SceneToLoad, "Gameplay1");
}

TEST_F(GameManagerFlowTest, OnlyTheOperationsThatSaySoPlayTheButtonSound) {
  Mission& m = Start(1, 0);
  CompleteAndWait(m);
  fr::GameObject* soundObject = world().CreateObject("SoundManager");
  SoundManager* sound = soundObject->AddComponent<SoundManager>();
  auto* button = world().CreateObject("ButtonSound", soundObject)->AddComponent<fr::AudioSource>();
  auto clip = std::make_shared<fr::AudioClip>();
  clip->name = "click";
  // Filled with as many samples as the sample rate, so a mono clip lasts a second and is still
  // playing when it is checked right after the call.
  clip->samples.assign(static_cast<size_t>(clip->sampleRate), 0.25f);
  button->clip = clip;
  sound->ButtonSound = button;
  // The operations reach the sound through this instance. If another manager held it, the checks
  // below would watch the wrong source.
  ASSERT_EQ(SoundManager::Instance.Get(), sound);

  fr::GameObject* panel = world().CreateObject("Panel");
  struct Case {
    const char* op;
    std::function<void()> call;
    bool sound;
  };
  // The rows run in order on one mission, so their effects add up: the BtnModePoster row leaves
  // CurrentMode at 2 for the rows after it.
  const Case cases[] = {
      {"GetDoubleUpReward", [&] { m.gm->GetDoubleUpReward(); }, false},
      {"ShowRateUsPanel", [&] { m.gm->ShowRateUsPanel(); }, false},
      {"btnCloseModePoster", [&] { m.gm->btnCloseModePoster(); }, false},
      {"BtnModePoster", [&] { Constants::CurrentMode = 2; m.gm->BtnModePoster(); }, false},
      {"GetRewardedSurpriseLevel", [&] { m.gm->GetRewardedSurpriseLevel(); }, true},
      {"ShowPanel", [&] { m.gm->ShowPanel(panel); }, true},
      {"HidePanel", [&] { m.gm->HidePanel(panel); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Silences the sound of the previous row, which would otherwise count for this one.
    button->Stop();
    c.call();
    EXPECT_EQ(button->isPlaying(), c.sound);
  }
}

// ---------------------------------------------------------------- failure

TEST_F(GameManagerFlowTest, GameOverShowsTheFailPanelAfterTheDelayWithoutRewardOrUnlock) {
  MakeFacadeAndAnalytics();
  prefs().SetInt(Constants::SelectedCharacterKey, 1);
  Constants::SelectedCharacter = 3;  // a free trial
  Mission& m = Start(2, 2);
  fr::GameObject* level = m.levels->Active();
  m.gm->GameOver();
  // The trial vehicle is given up at once, before the fail panel appears: the selection returns
  // from 3 to the saved 1.
  EXPECT_EQ(Constants::SelectedCharacter, 1);
  Run(0.8);
  EXPECT_FALSE(m.gm->LevelFailPanel->activeSelf());
  Run(0.4);
  EXPECT_TRUE(m.gm->LevelFailPanel->activeSelf());
  EXPECT_FALSE(m.gm->GamePlay->activeSelf());
  EXPECT_FALSE(level->activeSelf());
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), 0);
  // The default of 1 is what an unwritten counter reads as, so the check passes both for no write
  // and for a write of 1.
  EXPECT_EQ(prefs().GetInt(Constants::Mode2UnlockedLevels, 1), 1);
  // Event names count levels from one, so level 2 is reported as Level_3.
  EXPECT_EQ(Events("Level_3_Mode_2_Fail"), 1);
  EXPECT_EQ(analytics().Count("progression", "progression"), 1) << "only the start event";
}

// ---------------------------------------------------------------- pause and resume

TEST_F(GameManagerFlowTest, PauseStopsTheLevelWithoutTouchingTheTimeScaleAndResumeRestoresIt) {
  MakeFacadeAndAnalytics();
  Mission& m = Start(1, 0);
  fr::GameObject* pausePanel = world().CreateObject("Pause");
  pausePanel->SetActive(false);
  fr::GameObject* level = m.levels->Active();

  m.gm->btnPause(pausePanel);
  // Pausing works by deactivating the level object and stopping its timer. Code that relies on
  // scaled time keeps running during a pause.
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_FALSE(level->activeSelf());
  EXPECT_TRUE(pausePanel->activeSelf());
  // The gameplay interface stays active under the pause panel, unlike at completion or failure.
  EXPECT_TRUE(m.gm->GamePlay->activeSelf());
  EXPECT_EQ(m.levels->timer.back(), 0);

  m.gm->btnResume(pausePanel);
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_TRUE(level->activeSelf());
  EXPECT_FALSE(pausePanel->activeSelf());
  EXPECT_EQ(m.levels->timer.back(), 1);
  EXPECT_EQ(Events("Level_1_Mode_1_Start"), 1) << "pause and resume send no new start event";
}

// ---------------------------------------------------------------- analytics

TEST_F(GameManagerFlowTest, StartAndCompleteSendTheirEventsAndProgressionRecords) {
  MakeFacadeAndAnalytics();
  Mission& m = Start(1, 4);
  EXPECT_EQ(Events("Level_5_Mode_1_Start"), 1);
  // Start has already sent the event, so this extra call must be swallowed by the once-per-start
  // guard.
  m.gm->StartGame();
  EXPECT_EQ(Events("Level_5_Mode_1_Start"), 1) << "sent once per start";
  m.gm->LevelComplete();
  EXPECT_EQ(Events("Level_5_Mode_1_Complete"), 1);

  std::vector<fr::AnalyticsLog::Record> progression;
  for (const fr::AnalyticsLog::Record& r : analytics().RecordsOf("progression"))
    if (r.name == "progression") progression.push_back(r);
  // Has to stop the test on a mismatch, because the loop below indexes both entries.
  ASSERT_EQ(progression.size(), 2u);
  const char* kinds[] = {"Start", "Complete"};
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(progression[k].params["kind"], kinds[k]);
    EXPECT_EQ(progression[k].params["environment"], "Mode_1_Level_");
    EXPECT_EQ(progression[k].params["stage"], "5");
  }
  // The level and mode are part of the event name, so the plain event carries no parameters. The
  // progression record holds them as separate values.
  const fr::AnalyticsLog::Record* start = analytics().Last("analytics", "Level_5_Mode_1_Start");
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->params.empty());
}

TEST_F(GameManagerFlowTest, ARetriedMissionSendsItsStartEventAgain) {
  MakeFacadeAndAnalytics();
  Mission& m = Start(1, 0);
  m.gm->Retry();
  EXPECT_EQ(Constants::SceneToLoad, "Gameplay1");
  // Builds the mission anew. The guard against repeated start events belongs to a single mission,
  // while the analytics log lives on, so the count reaches two.
  Start(1, 0);
  EXPECT_EQ(Events("Level_1_Mode_1_Start"), 2);
}

TEST_F(GameManagerFlowTest, SurpriseLevelEventsCarryTheSurpriseIndexAndNoProgression) {
  MakeFacadeAndAnalytics();
  // Both fields are read when Start builds the mission, so they have to be set first.
  surpriseHolder_ = true;
  surpriseIndex_ = 2;
  Mission& m = Start(1, 5, 4);
  m.gm->StartSurpriseLevel();
  m.gm->StartSurpriseLevel();
  EXPECT_EQ(Events("SurpriseLevel_2_Start"), 1);
  m.gm->LevelComplete();
  EXPECT_EQ(Events("SurpriseLevel_2_Complete"), 1);
  EXPECT_EQ(Events("Level_6_Mode_1_Complete"), 0);
  EXPECT_EQ(Events("Level_6_Mode_1_Start"), 0) << "a surprise level sends only its own start event";
  // The default of -1 differs from the expected 0, so a key that was never written cannot pass.
  EXPECT_EQ(analytics().Count("progression", "progression"), 0);
  // Index 2 of 4 surprise levels is the last one reached before wrapping (count - 2).
  EXPECT_EQ(prefs().GetInt(Constants::SurpriseLevelIndexKey, -1), 0);
}

TEST_F(GameManagerFlowTest, MissingFacadeLogsAtEveryMissionEvent) {
  fr::LogCapture cap;
  Mission& m = Start(1, 0);
  m.gm->LevelComplete();
  // One error comes from the start event and one from the completion event. The reward payment
  // logs its own text after the panel delay.
  EXPECT_EQ(cap.Count(LogLevel::Error, "MasterAdsWrapper Instance Not Initialized"), 2);
  Run(1.2);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "MasterAdsWrapper Not Initialized"));
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey), Reward(1, 0)) << "paid directly without the facade";
}

}  // namespace
}  // namespace game::test
