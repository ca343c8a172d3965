/*
 * Runs timed and camera intros against a fire mission controller, a robot double or both, and
 * checks when the intro gives way to the briefing and that it does so once. A test first makes the
 * controller, then the intro through Timed or Camera, and moves the clock with Run. Results are
 * read from the mission phase, the briefing panel and the active state of root_ and crew_, which
 * stay null until a helper sets them.
 */
#include <gtest/gtest.h>

#include "GuidanceTestSupport.h"
#include "game/guidance/CutScene.h"
#include "game/guidance/CutSceneCamera.h"
#include "game/guidance/CutScneneFighters.h"

namespace game::test {
namespace {

class CutSceneTest : public GuidanceTest {
 protected:
  // A timed intro on its own director object, whose root is a separate object.
  CutScene* Timed(float seconds) {
    root_ = Object("IntroRoot");
    // The component sits outside root_, so hiding the root leaves the timer's own object active.
    auto* cut = Object("Director")->AddComponent<CutScene>();
    cut->CutSceneObject = root_;
    cut->CutSceneTime = seconds;
    return cut;
  }
  // A camera intro on its root, with or without the crew epilogue.
  CutSceneCamera* Camera(bool withCrew) {
    root_ = Object("IntroCamera");
    auto* cut = root_->AddComponent<CutSceneCamera>();
    cut->CutSceneObject = root_;
    if (withCrew) {
      // The crew starts hidden, so finding it active after EndCutScene shows that the epilogue has
      // begun.
      crew_ = Hidden("Crew");
      crew_->AddComponent<CutScneneFighters>();
      cut->FireFightersObject = crew_;
    }
    return cut;
  }

  fr::GameObject* root_ = nullptr;
  fr::GameObject* crew_ = nullptr;
};

TEST_F(CutSceneTest, ATimedIntroHandsControlToThePlayerAtItsTimeWithoutAnyTouch) {
  Mission();
  Timed(6.0f);
  Run(0.1);
  EXPECT_EQ(gm_->CutSceneObject.Get(), root_);
  // 0.1 + 5.8 = 5.9 s, just short of the 6 s; the 0.2 s below carries it past.
  Run(5.8);
  EXPECT_EQ(gm_->Phase(), MissionPhase::Intro);
  EXPECT_TRUE(root_->activeSelf());
  EXPECT_FALSE(BriefingShown());
  Run(0.2);
  EXPECT_EQ(gm_->Phase(), MissionPhase::Briefing);
  EXPECT_FALSE(root_->activeSelf());
  EXPECT_TRUE(BriefingShown());
}

TEST_F(CutSceneTest, AnIntroThePlayerSkippedIsNotEndedAgainByItsTimer) {
  Mission();
  Timed(6.0f);
  Run(2.0);
  gm_->BtnSkipCutScene();
  PressStart();
  // 2 + 6 = 8 s is beyond the timer's 6 s. PressStart has hidden the panel, so a second hand-over
  // would show up as a visible briefing.
  Run(6.0);
  EXPECT_EQ(gm_->Phase(), MissionPhase::Drive);
  EXPECT_FALSE(BriefingShown());
}

TEST_F(CutSceneTest, ARobotIntroHidesTheMinimapAfterAQuarterSecondAndItsSkipBringsItBack) {
  auto* robot = Object("RoboModeManager")->AddComponent<RobotIntroDouble>();
  fr::GameObject* mapHolder = Object("MiniMapHolder");
  robot->MiniMap = Object("MiniMap", glm::vec3(0.0f), mapHolder);
  Timed(1.0f);
  Run(0.2);
  EXPECT_TRUE(mapHolder->activeSelf());
  EXPECT_EQ(robot->CutSceneObject.Get(), root_);
  Run(0.1);
  EXPECT_FALSE(mapHolder->activeSelf());
  // 0.2 + 0.1 + 0.75 = 1.05 s, just past the 1 s intro. The double's skip reactivates the parent
  // of MiniMap, which is why the map needs a holder.
  Run(0.75);
  EXPECT_EQ(robot->skips, 1);
  EXPECT_TRUE(mapHolder->activeSelf());
  EXPECT_FALSE(root_->activeSelf());
}

TEST_F(CutSceneTest, AFireIntroLeavesTheMinimapShownAndPrefersTheFireController) {
  Mission();
  fr::GameObject* mapHolder = Object("MiniMapHolder");
  gm_->MiniMap = Object("MiniMap", glm::vec3(0.0f), mapHolder);
  auto* robot = Object("RoboModeManager")->AddComponent<RobotIntroDouble>();
  Timed(1.0f);
  Run(1.1);
  EXPECT_TRUE(mapHolder->activeSelf());
  EXPECT_EQ(gm_->Phase(), MissionPhase::Briefing);
  EXPECT_EQ(robot->skips, 0);
  // Both controllers were given the root.
  EXPECT_EQ(robot->CutSceneObject.Get(), root_);
}

TEST_F(CutSceneTest, ACameraIntroTakesOverItsRootHalfASecondInAndEndsAtTheAnimationsEndOnce) {
  Mission();
  fr::GameObject* sceneRoot = Object("SceneSetRoot");
  // A different root is set beforehand so that the takeover can be seen: still there at 0.4 s,
  // replaced at 0.6 s.
  gm_->CutSceneObject = sceneRoot;
  CutSceneCamera* cut = Camera(false);
  Run(0.4);
  EXPECT_EQ(gm_->CutSceneObject.Get(), sceneRoot);
  Run(0.2);
  EXPECT_EQ(gm_->CutSceneObject.Get(), root_);
  cut->EndCutScene();
  EXPECT_EQ(gm_->Phase(), MissionPhase::Briefing);
  EXPECT_FALSE(root_->activeSelf());
  PressStart();
  // The animation raising its end event again does not bring the briefing back.
  cut->EndCutScene();
  EXPECT_FALSE(BriefingShown());
  EXPECT_EQ(gm_->Phase(), MissionPhase::Drive);
}

TEST_F(CutSceneTest, TheCrewEpilogueRingsTheBellAtTheFlightsEndAndHandsOverTwoSecondsLater) {
  Mission();
  MakeSoundManager();
  CutSceneCamera* cut = Camera(true);
  Run(1.0);
  // The capture must exist before the epilogue starts. No bell sound is assigned here, so the
  // logged errors count the rings, and two end events must give one.
  fr::LogCapture cap;
  cut->EndCutScene();
  cut->EndCutScene();
  EXPECT_TRUE(crew_->activeSelf());
  EXPECT_EQ(gm_->Phase(), MissionPhase::Intro);
  Run(0.1);
  EXPECT_EQ(ErrorsStartingWith(cap, "Bell Sound Not Assigned in "), 1);
  // 0.1 + 1.85 = 1.95 s after the end event; the next step reaches 2.05 s.
  Run(1.85);
  EXPECT_EQ(gm_->Phase(), MissionPhase::Intro);
  Run(0.1);
  EXPECT_EQ(gm_->Phase(), MissionPhase::Briefing);
  EXPECT_FALSE(crew_->activeSelf());
  EXPECT_FALSE(root_->activeSelf());
  EXPECT_EQ(ErrorsStartingWith(cap, "Bell Sound Not Assigned in "), 1);
}

TEST_F(CutSceneTest, ASkipDuringTheCrewEpilogueIsTheOnlyEndOfTheIntro) {
  Mission();
  CutSceneCamera* cut = Camera(true);
  Run(1.0);
  cut->EndCutScene();
  Run(1.0);
  gm_->BtnSkipCutScene();
  PressStart();
  // The skip came 1 s into the epilogue, so this runs to 3 s, past its two-second hand-over.
  Run(2.0);
  EXPECT_FALSE(BriefingShown());
  EXPECT_EQ(gm_->Phase(), MissionPhase::Drive);
  EXPECT_FALSE(crew_->activeSelf());
}

}  // namespace
}  // namespace game::test
