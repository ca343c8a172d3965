// The first-time ladder tutorial carried by the ladder joystick: 0 (turn right) → 1 (raise the
// boom) → 2 (done) with its hints, the resumed tutorial and the water button afterwards.
#include <gtest/gtest.h>

#include "LadderTestSupport.h"

namespace game::laddertest {
namespace {

using Axes = fr::Joystick::AxisOptions;

class LadderTutorialTest : public LadderTest {
 protected:
  bool Shown(const fr::Ref<fr::GameObject>& o) { return o && o->activeSelf(); }
  bool WaterButtonShown() { return gm->LadderWaterButton->gameObject().activeSelf(); }
  GameManager* gm = nullptr;
  JoystickTutorial* tutorial = nullptr;
};

TEST_F(LadderTutorialTest, FirstUseTurnsThenRaisesThenShowsTheWaterButton) {
  gm = MakeFireController();
  tutorial = MakeTutorial();
  LadderJoystick* stick = MakeStick(0.5f);
  Steps(1);
  // Start: sideways only, the pointer hint hidden, the drag-right hint shown.
  EXPECT_EQ(stick->axisOptions(), Axes::Horizontal);
  EXPECT_FALSE(Shown(gm->LadderControlsPointer));
  EXPECT_TRUE(Shown(tutorial->RightDragIndicator));
  EXPECT_FALSE(Shown(tutorial->UpDragIndicator));

  // Pushed up and right: only the sideways part reaches the ladder.
  Hold({0.6f, 0.6f});
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  Steps(108);  // 54 degrees: not yet
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 54.0f);
  EXPECT_EQ(TutorialKey(), 0);
  EXPECT_TRUE(Shown(tutorial->RightDragIndicator));
  EXPECT_TRUE(stick->DragBegin);

  Steps(1);  // 54.5: the first step is done and the drag ends
  EXPECT_EQ(TutorialKey(), 1);
  EXPECT_FALSE(stick->DragBegin);
  EXPECT_EQ(stick->axisOptions(), Axes::Vertical);
  EXPECT_FALSE(Shown(tutorial->RightDragIndicator));
  EXPECT_TRUE(Shown(tutorial->UpDragIndicator));
  Steps(10);
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 54.5f);  // the finger still holds, but nothing moves
  Release();

  // Second touch: up and down only; raising the boom to -32 ends the tutorial.
  Hold({0.8f, 0.8f});
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  Steps(63);  // -31.5
  EXPECT_EQ(TutorialKey(), 1);
  EXPECT_TRUE(stick->gameObject().activeSelf());
  Steps(1);  // -32
  EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, -32.0f);
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 54.5f);
  EXPECT_EQ(TutorialKey(), 2);
  EXPECT_FALSE(stick->gameObject().activeSelf());
  EXPECT_TRUE(WaterButtonShown());
  EXPECT_FALSE(Shown(tutorial->UpDragIndicator));
  EXPECT_FALSE(Shown(tutorial->RightDragIndicator));
}

TEST_F(LadderTutorialTest, ResumedAfterTheTurnShowsNoHintAndStillCompletes) {
  SetTutorialKey(1);
  gm = MakeFireController();
  tutorial = MakeTutorial();
  LadderJoystick* stick = MakeStick(4.0f);
  Steps(1);
  EXPECT_EQ(stick->axisOptions(), Axes::Both);
  EXPECT_TRUE(Shown(gm->LadderControlsPointer));
  EXPECT_FALSE(Shown(tutorial->RightDragIndicator));
  EXPECT_FALSE(Shown(tutorial->UpDragIndicator));

  Hold({0.0f, 1.0f});
  Steps(7);  // -28
  EXPECT_EQ(TutorialKey(), 1);
  Steps(1);  // -32
  EXPECT_EQ(TutorialKey(), 2);
  EXPECT_FALSE(stick->gameObject().activeSelf());
  EXPECT_TRUE(WaterButtonShown());
}

TEST_F(LadderTutorialTest, TheSavedValueIsNeverLowered) {
  // Once done, turning the ladder back past the hint angles changes nothing saved.
  SetTutorialKey(2);
  LadderJoystick* stick = MakeStick(5.0f);
  Steps(1);
  Hold({1.0f, 0.0f});
  Steps(20);
  Release();
  Hold({0.0f, 1.0f});
  Steps(20);
  Release();
  EXPECT_EQ(TutorialKey(), 2);
  EXPECT_TRUE(stick->gameObject().activeSelf());
  EXPECT_EQ(stick->axisOptions(), Axes::Both);

  // At 1 the turn step is not repeated: a big yaw does not write 1 again or end the drag.
  SetTutorialKey(1);
  TruckAdOns::HorizontalRot = 0.0f;
  Hold({1.0f, 0.0f});
  Steps(3);
  EXPECT_EQ(TutorialKey(), 1);
  EXPECT_TRUE(stick->DragBegin);
}

TEST_F(LadderTutorialTest, AfterTheTutorialTheFirstDragShowsTheWaterButton) {
  SetTutorialKey(2);
  gm = MakeFireController();
  MakeStick(1.0f);
  Steps(1);
  EXPECT_FALSE(WaterButtonShown());
  EXPECT_TRUE(Shown(gm->LadderControlsPointer));
  Hold({1.0f, 0.0f});
  Steps(1);
  EXPECT_TRUE(WaterButtonShown());
  EXPECT_FALSE(Shown(gm->LadderControlsPointer));
}

// A robot mission has no fire controller: the joystick shows the water button it names, both when
// the tutorial ends and at the first drag of a finished tutorial.
TEST_F(LadderTutorialTest, WithoutAFireControllerTheJoysticksOwnWaterButtonIsShown) {
  struct Case {
    int savedStep;
    glm::vec2 push;
    int steps;
  };
  for (const Case& c : {Case{1, {0.0f, 1.0f}, 4}, Case{2, {1.0f, 0.0f}, 1}}) {
    SCOPED_TRACE(c.savedStep);
    SetTutorialKey(c.savedStep);
    LadderJoystick* stick = MakeStick(10.0f);
    fr::GameObject* water = Panel("RobotLadderWater", 0.0f, 0.0f, 50.0f, 50.0f);
    water->SetActive(false);
    stick->WaterButton = water;
    Steps(1);
    EXPECT_FALSE(water->activeSelf());
    Hold({c.push.x, c.push.y});
    Steps(c.steps);
    EXPECT_TRUE(water->activeSelf());
    Release();
    stick->gameObject().SetActive(false);
  }
}

TEST_F(LadderTutorialTest, WithoutControllerOrTutorialTheStepsStillAdvance) {
  LadderJoystick* stick = MakeStick(10.0f);
  Steps(1);
  EXPECT_EQ(stick->axisOptions(), Axes::Horizontal);
  Hold({1.0f, 0.0f});
  Steps(6);  // 60
  EXPECT_EQ(TutorialKey(), 1);
  Release();
  Hold({0.0f, 1.0f});
  Steps(4);  // -40
  EXPECT_EQ(TutorialKey(), 2);
  EXPECT_FALSE(stick->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::laddertest
