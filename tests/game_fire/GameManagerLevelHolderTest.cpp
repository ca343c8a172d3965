// The fire mission controller against the game's level holder and level timer, reached through
// the field tables by operation name.
#include <string>

#include <gtest/gtest.h>

#include "GameManagerTestSupport.h"

namespace game::test {
namespace {

using fr::LogLevel;

class GameManagerLevelHolderTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    // Set after the base SetUp and before any Start, so each mission of these tests is built with
    // the game's holder.
    realHolder_ = true;
  }
};

TEST_F(GameManagerLevelHolderTest, TheDrivePhaseStartsAndCompletionStopsTheLevelTimer) {
  fr::LogCapture cap;
  Mission& m = Start(1, 2);
  TimeManager* timer = m.timers[2];
  EXPECT_TRUE(timer->gameObject().activeSelf()) << "the level's object is active";
  // An active level object does not mean a running clock: the timer waits for OneTimeAStart.
  EXPECT_FALSE(timer->TimerOn);

  m.gm->OneTimeAStart();
  EXPECT_TRUE(timer->TimerOn);
  Run(1.0);
  // The timer counts down from 100 seconds.
  EXPECT_LT(timer->TotalSeconds, 100.0f);

  m.gm->LevelComplete();
  EXPECT_FALSE(timer->TimerOn);
  Run(1.2);
  EXPECT_FALSE(timer->gameObject().activeSelf()) << "the reward deactivates the level";
  // Operations are reached by name, so a failed lookup would surface only as a logged error.
  for (const std::string& text : cap.Texts(LogLevel::Error))
    EXPECT_EQ(text.find("LevelManager"), std::string::npos) << text;
}

TEST_F(GameManagerLevelHolderTest, TheExtraTimeRewardGoesToTheActiveLevelsTimer) {
  Mission& m = Start(1, 1);
  m.gm->GiveRewardTime();
  // The reward adds 90 seconds to the 100 of the active level and also starts its timer. The other
  // level's timer keeps its 100.
  EXPECT_FLOAT_EQ(m.timers[1]->TotalSeconds, 190.0f);
  EXPECT_FLOAT_EQ(m.timers[0]->TotalSeconds, 100.0f);
  EXPECT_TRUE(m.timers[1]->TimerOn);
}

TEST_F(GameManagerLevelHolderTest, ASurpriseHolderPlaysTheStoredSurpriseLevel) {
  // Stored before Start, so that the mission picks up index 1 and not the default.
  prefs().SetInt(Constants::SurpriseLevelIndexKey, 1);
  surpriseHolder_ = true;
  Mission& m = Start(1, 6, 3);
  EXPECT_TRUE(m.gm->IsSurpriseLevel());
  EXPECT_EQ(m.gm->SurpriseIndex(), 1);
  m.gm->StartSurpriseLevel();
  EXPECT_TRUE(m.timers[1]->TimerOn);
  m.gm->LevelComplete();
  EXPECT_EQ(prefs().GetInt(Constants::SurpriseLevelIndexKey), 0) << "index 1 of 3 wraps (count - 2)";
}

TEST_F(GameManagerLevelHolderTest, AMissingLevelHolderIsLoggedAndTheMissionGoesOn) {
  Mission& m = Start(1, 0);
  // Removed only after Start, so the mission begins normally and just the later calls meet the
  // missing holder.
  m.gm->LevelManagerObject.Reset();
  fr::LogCapture cap;
  m.gm->OneTimeAStart();
  m.gm->LevelComplete();
  Run(1.2);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "LevelManagerObject Not Assigned in GameManager!!!"));
  EXPECT_TRUE(m.gm->LevelCompletePanel->activeSelf());
}

}  // namespace
}  // namespace game::test
