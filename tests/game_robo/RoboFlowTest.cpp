// Mission flow of the robot mission controller: start, health and death, completion, rewards,
// unlock of the next robot level, the way out, pause and the analytics events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RoboMissionTestSupport.h"
#include "engine/ui/DragSurface.h"
#include "game/missions/robo/CameraHandler.h"

namespace game::test {
namespace {

using fr::LogLevel;

// Calls the mission controller's public methods directly and reads the outcome from its panels,
// the saved preferences, the level double and the statics in Constants. Start sets up a mission,
// and the loops call it again for every row. Preferences and statics outlive a single mission, so
// tests that depend on them set them for themselves, before Start when the mission must see the
// value and after it when Start would overwrite it. End panels and the completion reward arrive
// with a delay, which is why time is run before they are checked.
class RoboFlowTest : public RoboMissionTest {};

TEST_F(RoboFlowTest, StartRegistersTheControllerComputesTheRobotRewardAndKeepsTheMinimapOutOfView) {
  // The robot reward counts from the level alone, whatever mode is current.
  for (int mode : {3, 1}) {
    RoboMission& m = Start(0, false, mode);
    EXPECT_EQ(RoboModeManager::Instance.Get(), m.rm);
    EXPECT_EQ(MissionController::Of(MissionController::Kind::Robot), static_cast<MissionController*>(m.rm));
    EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, 641) << "mode " << mode;
    EXPECT_EQ(m.levels->handlerCalls, 1);
    EXPECT_TRUE(m.levels->Active()->activeSelf());
    EXPECT_FALSE(m.rm->GamePlay->activeSelf());
    // The minimap is put out of view by its position and not by being deactivated: x is -850 here
    // and 250 once the intro is over.
    EXPECT_EQ(m.rm->MiniMap->GetComponent<fr::RectTransform>()->anchoredPosition(), glm::vec2(-850.0f, -385.0f));
    EXPECT_EQ(m.rm->TotalHealth, 100);
  }
}

TEST_F(RoboFlowTest, HealthCountsDownToZeroAliveAndFailsOnlyBelowZero) {
  struct Case {
    int health;
    std::vector<int> hits;
    float fill;
    bool failed;
  };
  const Case cases[] = {
      {100, {10}, 0.9f, false},     // a hit of 10 shows 0.9
      {10, {10}, 0.0f, false},      // health 0 lives with an empty bar
      {10, {10, 1}, 0.0f, true},    // the next hit of any size ends the mission
      {10, {11}, 0.0f, true},       // straight below 0
      {100, {30, 30}, 0.4f, false}, // hits add up
  };
  for (const Case& c : cases) {
    RoboMission& m = Start();
    // Has to come before StartGame, which takes the current health as the full bar. With 100 and
    // hits of 30 and 30 the fill is 40 / 100 = 0.4.
    m.rm->HealthAmount = c.health;
    m.rm->StartGame();
    for (int hit : c.hits) m.rm->PlayerDamage(hit);
    EXPECT_NEAR(m.rm->HealthFG->fillAmount(), c.fill, 1e-5f) << c.health;
    EXPECT_EQ(m.rm->Phase() == MissionPhase::Failed, c.failed) << c.health;
    // The fail panel opens with a delay. For the surviving rows the same wait shows that it stays
    // closed.
    Run(1.2);
    EXPECT_EQ(m.rm->LevelFailPanel->activeSelf(), c.failed);
  }
}

TEST_F(RoboFlowTest, TheDeathAnimationPlaysOnlyWhileTheRobotIsShown) {
  for (bool robotShown : {true, false}) {
    RoboMission& m = Start();
    m.robot->SetActive(robotShown);
    m.rm->HealthAmount = 5;
    // 5 - 6 = -1 is below zero, so the mission fails in both rows and just the robot's visibility
    // differs.
    m.rm->PlayerDamage(6);
    EXPECT_EQ(m.rm->Phase(), MissionPhase::Failed);
    // Shown again before the animator is read, so both rows inspect an active robot. The hidden
    // one must not have entered the death state.
    m.robot->SetActive(true);
    EXPECT_EQ(m.robot->GetComponent<fr::Animator>()->IsInState(Constants::DeathAnimation), robotShown);
  }
}

TEST_F(RoboFlowTest, EachStartMakesTheCurrentHealthTheFullBar) {
  RoboMission& m = Start();
  m.rm->PlayerDamage(40);
  // 100 - 40 leaves 60, which becomes the new total. The later hit of 30 therefore shows 30 / 60 =
  // 0.5; measured against the old total it would be 0.3.
  m.rm->StartGame();
  EXPECT_EQ(m.rm->HealthAmount, 60);
  EXPECT_EQ(m.rm->TotalHealth, 60);
  m.rm->HandleHealthPanel(true);
  EXPECT_TRUE(m.rm->HealthBG->activeSelf());
  EXPECT_FLOAT_EQ(m.rm->HealthFG->fillAmount(), 1.0f);
  m.rm->PlayerDamage(30);
  EXPECT_FLOAT_EQ(m.rm->HealthFG->fillAmount(), 0.5f);
}

TEST_F(RoboFlowTest, LevelCompletePaysAfterThePanelDelayAndUnlocksTheNextRobotLevelOnce) {
  struct Case {
    int level;
    // Levels count from 0 while this value counts open levels: finishing level 0 with 1 open
    // stores 2, and with 4 open it stays at 4.
    int saved;     // "Mode3Levels" before
    int unlocked;  // after
    const char* title;
    bool next;
  };
  const Case cases[] = {
      {0, 1, 2, "LEVEL COMPLETE", true},  // the newest level opens the next one
      {0, 4, 4, "LEVEL COMPLETE", true},  // replaying an unlocked level changes nothing
      {9, 10, 11, "GAME COMPLETE", false},
  };
  for (const Case& c : cases) {
    prefs().SetInt(Constants::Mode3UnlockedLevels, c.saved);
    prefs().SetInt(Constants::CoinsKey, 0);
    RoboMission& m = Start(c.level);
    // Read after Start, which computes the reward for the level.
    const int reward = Constants::RewardCoinsOnLevelComplete;
    m.rm->LevelComplete();
    m.rm->LevelComplete();  // a second end does nothing
    EXPECT_EQ(prefs().GetInt(Constants::Mode3UnlockedLevels, 0), c.unlocked);
    EXPECT_EQ(m.rm->LevelCompleteTitle->text(), c.title);
    EXPECT_EQ(m.rm->NextLevelButton->activeSelf(), c.next);
    EXPECT_TRUE(m.rm->VictoryParticles->activeSelf());
    // The unlock is saved at once, but the coins are paid later together with the panel. Being
    // equal to one reward after the wait also shows that the second LevelComplete paid nothing.
    EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), 0);
    Run(1.2);
    EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), reward);
    EXPECT_TRUE(m.rm->LevelCompletePanel->activeSelf());
    // The move to the next level index is made on completion, before the player presses a button.
    // After the last level there is no scene to play, so NextLevel leads to the level selection.
    EXPECT_EQ(Constants::CurrentLevel, c.level + 1);
    EXPECT_EQ(prefs().GetInt(Constants::SelectedLevelKeyFor(3), 0), c.level + 1);
    m.rm->NextLevel();
    EXPECT_EQ(Constants::SceneToLoad, c.next ? "Gameplay3" : "Level Selection");
  }
}

TEST_F(RoboFlowTest, DoubleRewardTwicePaysThreeRewardsAndShowsTwiceTheReward) {
  RoboMission& m = Start(2);
  const int reward = Constants::RewardCoinsOnLevelComplete;
  prefs().SetInt(Constants::CoinsKey, 0);
  // Pays one reward; the two DoubleReward calls add one each, which makes three in the saved
  // coins. The text stays at twice the reward after the second call.
  m.rm->GiveLevelCompleteReward(1);
  m.rm->DoubleReward();
  EXPECT_EQ(m.rm->RewardCoinsText->text(), std::to_string(2 * reward));
  m.rm->DoubleReward();
  EXPECT_EQ(m.rm->RewardCoinsText->text(), std::to_string(2 * reward));
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), 3 * reward);
}

TEST_F(RoboFlowTest, StartEventsAreSentPerStartAndNotByPauseAndResume) {
  // Set up before Start so that the start event is caught. Event names count levels from 1, so
  // index 1 is reported as Level_2.
  MakeFacadeAndAnalytics();
  RoboMission& m = Start(1);
  EXPECT_EQ(Events("Level_2_RoboMode_Start"), 1);
  fr::GameObject* panel = world().CreateObject("Pause");
  panel->SetActive(false);
  m.rm->btnPause(panel);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(m.levels->Active()->activeSelf());
  m.rm->btnResume(panel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(m.levels->Active()->activeSelf());
  // Pausing passes 0 to the level's timer and resuming passes 1, in that order.
  EXPECT_EQ(m.levels->timer, (std::vector<int>{0, 1}));
  EXPECT_EQ(Events("Level_2_RoboMode_Start"), 1);
  // Retry reloads the scene, whose start sends the events again.
  m.rm->Retry();
  EXPECT_EQ(Constants::SceneToLoad, "Gameplay3");
  Start(1);
  EXPECT_EQ(Events("Level_2_RoboMode_Start"), 2);
  // From health 0 a hit of 1 goes below zero and fails the mission. The second hit meets a mission
  // that is already over and must not send another event.
  m_.rm->HealthAmount = 0;
  m_.rm->PlayerDamage(1);
  m_.rm->PlayerDamage(1);
  EXPECT_EQ(Events("Level_2_RoboMode_Fail"), 1);
  EXPECT_EQ(Events("Level_2_RoboMode_Complete"), 0);
}

TEST_F(RoboFlowTest, TheIntroEndsOnceAndHidesTheEnemiesUntilTheRobotIsShown) {
  // Must be set before Start, which builds the mission with or without enemies accordingly.
  withEnemies_ = true;
  RoboMission& m = Start();
  m.rm->BtnSkipCutScene();
  m.rm->BtnSkipCutScene();
  EXPECT_TRUE(EnemiesShown(false));
  EXPECT_TRUE(m.rm->GamePlay->activeSelf());
  EXPECT_TRUE(m.rm->InstructionsPanel->activeSelf());
  m.rm->OneTimeAtStart();
  m.rm->OneTimeAtStart();
  // A single entry although OneTimeAtStart ran twice: the second call does not start the timer
  // again.
  EXPECT_EQ(m.levels->timer, std::vector<int>{1});
  EXPECT_TRUE(m.rm->SirenPlaying);
  EXPECT_TRUE(m.trucks[0]->GetComponent<RecordingAdOns>()->lights);
  EXPECT_EQ(m.rm->MiniMap->GetComponent<fr::RectTransform>()->anchoredPosition(), glm::vec2(250.0f, -385.0f));
}

TEST_F(RoboFlowTest, TheLeaveButtonsRestoreTheGarageTruckAndOpenTheirScenes) {
  using M = RoboModeManager;
  struct Case {
    // A pointer to a member function, so that one loop body can press a different button for each
    // row.
    void (M::*op)();
    const char* scene;
  };
  const Case cases[] = {{&M::Retry, "Gameplay3"},
                        {&M::btnMainMenu, "Main Menu"},
                        {&M::btnGarage, "Character Selection"},
                        {&M::btnMode, "Level Selection"}};
  for (const Case& c : cases) {
    prefs().SetInt(Constants::SelectedCharacterKey, 2);
    RoboMission& m = Start();
    // Set after Start and different from the saved 2, so the check below proves that leaving goes
    // back to the saved choice.
    Constants::SelectedCharacter = 5;  // a free trial
    // This static keeps its value between rows; clearing it stops a button that loads nothing from
    // passing on an old name.
    Constants::SceneToLoad.clear();
    (m.rm->*c.op)();
    EXPECT_EQ(Constants::SceneToLoad, c.scene);
    EXPECT_EQ(Constants::SelectedCharacter, 2) << c.scene;
  }
}

TEST_F(RoboFlowTest, TheCameraDragSurfaceLogsTheDragAndTurnsNothing) {
  fr::GameObject* surface = world().CreateObject("Drag");
  surface->AddComponent<fr::RectTransform>();
  auto* drag = surface->AddComponent<fr::DragSurface>();
  auto* handler = surface->AddComponent<CameraHandler>();
  handler->LookObject = world().CreateObject("Look");
  handler->LookObject->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  const glm::quat before = handler->LookObject->transform().rotation();
  // One frame lets the components start before the drag callbacks are called by hand.
  world().Step(1.0 / 60.0);
  fr::LogCapture cap;
  drag->onBeginDrag.Call({100.0f, 100.0f});
  drag->onDrag.Call({112.5f, 96.0f});
  // The delta is the difference between the two positions, printed with one decimal: 112.5 - 100 =
  // 12.5 and 96 - 100 = -4.0.
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "Drag Delta: (12.5, -4.0)"));
  EXPECT_EQ(handler->LookObject->transform().rotation(), before);
}

}  // namespace
}  // namespace game::test
