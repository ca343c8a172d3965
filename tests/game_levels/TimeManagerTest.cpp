/*
 * Steps a TimeManager frame by frame and checks its count, its display and the way it ends. Once
 * the count is at or below the threshold, a cash level is completed; another level offers extra
 * time if a rewarded video is ready and fails otherwise. Some tests use a bare timer, others place
 * it in a mission so that the controller's panels and coins can be checked too. Extra time freezes
 * the game through the time scale until the popup is hidden.
 */
#include <string>

#include <gtest/gtest.h>

#include "LevelsTestSupport.h"

namespace game::test {
namespace {

using fr::LogLevel;

// Offers two setups: a lone timer that a test switches on itself, and one inside a mission that
// the controller starts. A timer that fails its level is removed, so tests expecting that hold it
// in an fr::Ref, which turns false.
class TimeManagerTest : public LevelsTest {
 protected:
  // A timer with a display and a hidden extra-time panel.
  TimeManager* MakeTimer(fr::GameObject* parent = nullptr) {
    fr::GameObject* o = Object("Timer", glm::vec3(0.0f), parent);
    auto* t = o->AddComponent<TimeManager>();
    t->Timer = Object("TimerText", glm::vec3(0.0f), o)->AddComponent<fr::Text>();
    t->RewardPanel = Hidden("RewardPanel");
    return t;
  }
  // A mission of one level whose timer runs (as after the drive phase started).
  TimeManager* MissionTimer(float seconds, bool cash = false) {
    m_ = MakeMission(1);
    TimeManager* t = MakeTimer(m_.levels[0]);
    t->TotalSeconds = seconds;
    t->IsCashCollectingLevel = cash;
    // The first frame runs before the controller is asked to start the timer, and the timer
    // already hangs under its level by then, with its seconds and cash flag set.
    FirstFrame();
    m_.gm->SetLevelTimer(1);
    EXPECT_TRUE(t->TimerOn);
    return t;
  }
  bool TimerAlive() const { return world_->FindObjectOfType<TimeManager>(true) != nullptr; }

  Mission m_;
};

TEST_F(TimeManagerTest, TheDisplayShowsWholeMinutesAndSecondsWithTwoDigitsEach) {
  struct Case {
    float start;  // one frame of 0.25 s later the display is read
    const char* text;
    float min;
    float sec;
  };
  // 65.25 - 0.25 = 65 shows as 1 minute and 5 seconds. 60.2 becomes 59.95, which is cut down to 59
  // and not rounded up to a minute. 6000 seconds are 100 minutes, so two digits are a minimum
  // width and not a limit.
  for (Case c : {Case{65.25f, "01 : 05", 1, 5}, Case{10.25f, "00 : 10", 0, 10}, Case{600.25f, "10 : 00", 10, 0},
                 Case{60.2f, "00 : 59", 0, 59}, Case{6000.25f, "100 : 00", 100, 0}, Case{1.25f, "00 : 01", 0, 1}}) {
    SCOPED_TRACE(c.text);
    TimeManager* t = MakeTimer();
    t->TotalSeconds = c.start;
    t->TimerOn = true;
    world().Step(0.25);
    EXPECT_FLOAT_EQ(t->TotalSeconds, c.start - 0.25f);
    EXPECT_EQ(t->Timer->text(), c.text);
    EXPECT_EQ(t->min, c.min);
    EXPECT_EQ(t->sec, c.sec);
    // Timers from earlier cases stay in the world; switching each one off keeps it from counting
    // during the steps of later cases.
    t->TimerOn = false;
  }
}

TEST_F(TimeManagerTest, TheTimeTextKeepsTwoDigitsAfterTheSignWhenAFrameOvershootsZero) {
  world().time().maximumDeltaTime = 2.0;  // one long frame takes the count below zero
  TimeManager* t = MakeTimer();
  t->TotalSeconds = 1.0f;
  t->TimerOn = true;
  world().Step(1.5);
  // The start of 1.0 is above the threshold, so the whole 1.5 s frame is still subtracted.
  // Rounding down then turns -0.5 seconds into -1 for both minutes and seconds.
  ASSERT_FLOAT_EQ(t->TotalSeconds, -0.5f);
  EXPECT_EQ(t->min, -1.0f);
  EXPECT_EQ(t->sec, -1.0f);
  EXPECT_EQ(t->Timer->text(), "-01 : -01");
  EXPECT_EQ(TimeManager::FormatTime(-12, -5), "-12 : -05");
  t->TimerOn = false;
}

TEST_F(TimeManagerTest, TheTimerCountsOnlyWhileOnAndWithGameTime) {
  TimeManager* t = MakeTimer();
  t->TotalSeconds = 30.5f;
  // A placeholder the timer would never write, so finding it unchanged shows that a timer that is
  // off leaves its display alone.
  t->Timer->SetText("--");
  Run(1.0);
  EXPECT_FLOAT_EQ(t->TotalSeconds, 30.5f);
  EXPECT_EQ(t->Timer->text(), "--");
  t->TimerOn = true;
  Run(1.0);
  EXPECT_NEAR(t->TotalSeconds, 29.5f, 1e-3f);
  world().time().timeScale = 0.0f;
  Run(1.0);
  EXPECT_NEAR(t->TotalSeconds, 29.5f, 1e-3f);
  // 29.5 is shown as 29. The half second also keeps small float errors from tipping the text over
  // to a neighbouring second.
  EXPECT_EQ(t->Timer->text(), "00 : 29");
  EXPECT_EQ(TimeManager::Instance.Get(), t);
}

TEST_F(TimeManagerTest, TheCountdownEndsAtNineTenthsOfASecondNotAtZero) {
  RobotDouble* robot = MakeRobot();  // counts the endings
  fr::LogCapture cap;
  TimeManager* cash = MakeTimer();  // a cash level keeps its timer, so its last values can be read
  cash->IsCashCollectingLevel = true;
  // The threshold is tested before counting: the first frame sees 0.91 and subtracts 0.02, the
  // second sees 0.89 and ends the level without subtracting.
  cash->TotalSeconds = 0.91f;
  cash->TimerOn = true;
  world().Step(0.02);  // above 0.9: one more count, showing 00 : 00
  EXPECT_NEAR(cash->TotalSeconds, 0.89f, 1e-4f);
  EXPECT_EQ(cash->Timer->text(), "00 : 00");
  EXPECT_EQ(robot->completes, 0);
  world().Step(0.02);  // at or below 0.9: no more counting, the level ends
  EXPECT_NEAR(cash->TotalSeconds, 0.89f, 1e-4f);
  EXPECT_EQ(robot->completes, 1);

  fr::Ref<TimeManager> exact = MakeTimer();
  // Fetched while the timer exists, because exact is empty after the step and could no longer lead
  // to its display.
  fr::Text* display = exact->Timer.Get();
  display->SetText("00 : 01");
  // Exactly the threshold, which already counts as time up: the display keeps its old text and the
  // level fails.
  exact->TotalSeconds = 0.9f;
  exact->TimerOn = true;
  world().Step(0.02);
  EXPECT_EQ(display->text(), "00 : 01");
  EXPECT_EQ(robot->fails, 1);
  // The capture also covers the cash timer, so a count of one shows that completing a cash level
  // logs no such error.
  EXPECT_EQ(cap.Count(LogLevel::Error, "AdsManagerWrapper Not Initialized"), 1);
  EXPECT_FALSE(exact);
  EXPECT_EQ(robot->completes, 1);
}

TEST_F(TimeManagerTest, TimeRunningOutWithoutAnAdvertFailsTheLevelOnceAndRemovesTheTimer) {
  for (bool wrapper : {false, true}) {
    SCOPED_TRACE(wrapper ? "wrapper without an advert" : "no wrapper");
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    if (wrapper && !MaxAdsManagerWrapper::Instance) EmptyWrapper();
    fr::LogCapture cap;
    fr::Ref<TimeManager> t = MissionTimer(1.0f);
    // Taken from the timer before it is removed, so the panel can still be checked afterwards.
    fr::GameObject* panel = t->RewardPanel.Get();
    Run(0.2);  // 0.02 s a frame: the count passes 0.9 after about 5 frames
    EXPECT_TRUE(m_.gm->MissionEnded());
    EXPECT_FALSE(t);  // removed at the end of its frame
    EXPECT_FALSE(TimerAlive());
    EXPECT_EQ(cap.Count(LogLevel::Error, "AdsManagerWrapper Not Initialized"), wrapper ? 0 : 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(TimeManager::Instance);
    Run(1.5);  // the controller's panel delay
    EXPECT_TRUE(m_.gm->LevelFailPanel->activeSelf());
    EXPECT_FALSE(m_.gm->LevelCompletePanel->activeSelf());
  }
}

TEST_F(TimeManagerTest, TimeRunningOutWithARewardedVideoReadyOffersExtraTimeInsteadOfFailing) {
  ReadyWrapper();
  fr::LogCapture cap;
  TimeManager* t = MissionTimer(1.0f);
  Run(0.2);
  EXPECT_FALSE(t->TimerOn);
  EXPECT_TRUE(t->RewardPanel->activeSelf());
  EXPECT_FALSE(m_.gm->MissionEnded());
  EXPECT_TRUE(t->IsAlive());
  const float left = t->TotalSeconds;
  // The count stops in the first frames after crossing 0.9. With steps of 0.02 it cannot have
  // dropped as far as 0.8 unless counting went on.
  EXPECT_LE(left, TimeManager::EndThreshold);
  EXPECT_GT(left, 0.8f);
  // Twice the 1.5 s that other tests allow for the end panels, so a failure that was merely
  // delayed would show up here.
  Run(3.0);
  EXPECT_FALSE(m_.gm->MissionEnded());
  EXPECT_FLOAT_EQ(t->TotalSeconds, left);
  EXPECT_FALSE(cap.Has(LogLevel::Error, "AdsManagerWrapper Not Initialized"));
}

TEST_F(TimeManagerTest, TheExtraTimeRewardFreezesTheGameBehindThePopupAndAddsTheRewardTime) {
  ReadyWrapper();
  RewardPopup* popup = MakePopup();
  TimeManager* t = MissionTimer(1.0f);
  Run(0.2);
  ASSERT_TRUE(t->RewardPanel->activeSelf());
  const float left = t->TotalSeconds;

  // The rewarded advert of the offer pays through the controller.
  m_.gm->GiveRewardTime();
  EXPECT_EQ(world().time().timeScale, 0.0f);
  // The reward is added to what was left, not put in its place.
  EXPECT_FLOAT_EQ(t->TotalSeconds, left + 90.0f);
  EXPECT_TRUE(popup->PopupPanel->activeSelf());
  EXPECT_EQ(popup->Description->text(), "YOU HAVE BEEN REWARDED WITH Extra 90 Seconds!");
  EXPECT_FALSE(t->RewardPanel->activeSelf());
  EXPECT_TRUE(t->TimerOn);
  Run(2.0);  // frozen: nothing counts
  EXPECT_FLOAT_EQ(t->TotalSeconds, left + 90.0f);

  popup->HidePopup();
  EXPECT_EQ(world().time().timeScale, 1.0f);
  Run(1.0);
  EXPECT_NEAR(t->TotalSeconds, left + 89.0f, 1e-3f);
  // About 0.9 + 90 - 1 = 89.9 seconds remain, which reads as 1 minute and 29 seconds.
  EXPECT_EQ(t->Timer->text(), "01 : 29");
  EXPECT_FALSE(m_.gm->MissionEnded());
}

TEST_F(TimeManagerTest, TheRewardTextWritesTheAmountAsItsShortestNumber) {
  RewardPopup* popup = MakePopup();
  struct Case {
    float amount;
    const char* text;
  };
  for (Case c : {Case{90.0f, "YOU HAVE BEEN REWARDED WITH Extra 90 Seconds!"},
                 Case{30.5f, "YOU HAVE BEEN REWARDED WITH Extra 30.5 Seconds!"},
                 Case{120.0f, "YOU HAVE BEEN REWARDED WITH Extra 120 Seconds!"},
                 Case{0.25f, "YOU HAVE BEEN REWARDED WITH Extra 0.25 Seconds!"}}) {
    SCOPED_TRACE(c.text);
    TimeManager* t = MakeTimer();
    t->RewardTimeAmount = c.amount;
    t->GiveRewardTime();
    EXPECT_EQ(popup->Description->text(), c.text);
    EXPECT_FLOAT_EQ(t->TotalSeconds, c.amount);
    // Hiding the popup lifts the freeze, so each case starts with the game running.
    popup->HidePopup();
  }
}

TEST_F(TimeManagerTest, WithoutTheRewardPopupTheExtraTimeIsStillGivenAndTheGameIsNotFrozen) {
  fr::LogCapture cap;
  TimeManager* t = MakeTimer();
  t->TotalSeconds = 0.5f;
  t->RewardPanel->SetActive(true);
  t->GiveRewardTime();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "RewardPopup Not Initialized"));
  // The freeze belongs to the popup. Without one nothing would ever lift it, so the time scale has
  // to stay at 1.
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(t->TotalSeconds, 90.5f);
  EXPECT_TRUE(t->TimerOn);
  EXPECT_FALSE(t->RewardPanel->activeSelf());
}

TEST_F(TimeManagerTest, ACashLevelCompletesWhenItsTimeIsUpAndNotBefore) {
  TimeManager* t = MissionTimer(1.5f, /*cash=*/true);
  // 1.5 - 0.5 leaves about 1.0, still above the 0.9 threshold; the next 0.2 s carries the count
  // past it.
  Run(0.5);  // about 1.0 left
  EXPECT_FALSE(m_.gm->MissionEnded());
  EXPECT_TRUE(t->TimerOn);
  Run(0.2);
  EXPECT_TRUE(m_.gm->MissionEnded());
  EXPECT_FALSE(t->TimerOn);
  EXPECT_TRUE(t->IsAlive());  // a won level keeps its timer
  // Read after the mission has ended but before the panel appears, so the comparison below shows
  // that the coins are paid during that delay.
  const int coins = prefs().GetInt(Constants::CoinsKey, 0);
  Run(1.5);
  EXPECT_TRUE(m_.gm->LevelCompletePanel->activeSelf());
  EXPECT_FALSE(m_.gm->LevelFailPanel->activeSelf());
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), coins + Constants::RewardCoinsOnLevelComplete);
}

TEST_F(TimeManagerTest, AnEndingThatNobodyStopsStillHappensOnce) {
  // A robot level whose controller does not stop the timer: the timer stops itself.
  RobotDouble* robot = MakeRobot();
  ReadyWrapper();
  // TotalSeconds is left at its default of zero for both timers, so their time is up on the first
  // frame. The cash timer completes the level, while the other finds a video ready and makes its
  // offer.
  TimeManager* cash = MakeTimer();
  cash->IsCashCollectingLevel = true;
  cash->TimerOn = true;
  TimeManager* panelOffer = MakeTimer();
  panelOffer->TimerOn = true;
  // Many frames pass with the count below the threshold. A timer that did not switch itself off
  // would raise completes on each of them.
  Run(2.0);
  EXPECT_EQ(robot->completes, 1);
  EXPECT_EQ(robot->fails, 0);
  EXPECT_TRUE(panelOffer->RewardPanel->activeSelf());
  EXPECT_FALSE(cash->TimerOn);
  EXPECT_FALSE(panelOffer->TimerOn);
}

}  // namespace
}  // namespace game::test
