// The ladder joystick: angle steps past the 0.5 thresholds with the limits tested before the
// step, sideways winning over up and down, the angles reaching the turntable and the boom or
// the water truck's shower, and the drag with its crane sound.
#include <gtest/gtest.h>

#include "LadderTestSupport.h"
#include "game/world/LadderHandling.h"

namespace game::laddertest {
namespace {

// Drives a ladder joystick with simulated touches and checks the angles it accumulates. Each test
// builds a stick, holds it at an input through UI pointer events, then runs frames of one physics
// step each. Results are read twice: from the static angles in TruckAdOns, and from the local
// rotation of the parts those angles are applied to. The angles are shared statics that outlive a
// stick, so tests looping over cases set them again for each one.
class LadderJoystickTest : public LadderTest {
 protected:
  void SetUp() override {
    // Has to run first: it clears the static ladder references assigned below and creates the
    // world that the objects and the saved tutorial key live in.
    LadderTest::SetUp();
    SetTutorialKey(2);  // the tutorial is done: the stick moves freely
    turntable = Object("LadderSup");
    // The boom is a child of the turntable, and HasEuler compares local rotations, so yaw and
    // pitch can be checked separately.
    boom = Object("Ladder1", turntable);
    LadderJoystick::VerticalLadder = turntable;
    LadderJoystick::HorizontalLadder = boom;
  }
  fr::GameObject* turntable = nullptr;
  fr::GameObject* boom = nullptr;
};

struct LimitCase {
  const char* name;
  float ratio;
  glm::vec2 input;
  float yaw;    // after 100 steps
  float pitch;  // after 100 steps
};

// The limit is tested before the step, so an angle can overshoot by less than one step. With ratio
// 4, 22 steps give 88, which is still below 90, so step 23 goes to 92 and the rest do nothing.
// Raising the boom counts downwards from 0 to -90.
TEST_F(LadderJoystickTest, AnglesStopAtTheFirstValuePastTheLimit) {
  const LimitCase cases[] = {
      {"right by 1 stops at exactly 90", 1.0f, {1.0f, 0.0f}, 90.0f, 0.0f},
      {"right by 4 stops at 92, the first value not below 90", 4.0f, {1.0f, 0.0f}, 92.0f, 0.0f},
      {"left by 1", 1.0f, {-1.0f, 0.0f}, -90.0f, 0.0f},
      {"left by 4", 4.0f, {-1.0f, 0.0f}, -92.0f, 0.0f},
      {"up raises the boom to -90", 1.0f, {0.0f, 1.0f}, 0.0f, -90.0f},
      {"up by 4", 4.0f, {0.0f, 1.0f}, 0.0f, -92.0f},
      {"down at 0 does nothing", 1.0f, {0.0f, -1.0f}, 0.0f, 0.0f},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TruckAdOns::VerticalRot = TruckAdOns::HorizontalRot = 0.0f;
    LadderJoystick* stick = MakeStick(c.ratio);
    Hold(c.input);
    // Ratio 1 needs 90 steps to reach the limit, so the last ten show that the angle stays there.
    Steps(100);
    EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, c.yaw);
    EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, c.pitch);
    EXPECT_TRUE(HasEuler(*turntable, {0.0f, c.yaw, 0.0f}));
    EXPECT_TRUE(HasEuler(*boom, {c.pitch, 0.0f, 0.0f}));
    Release();
    // Every stick occupies the same screen area, so the old one goes before the next case touches
    // that spot.
    world().Destroy(&stick->gameObject());
    Steps(1);
  }
}

struct InputCase {
  const char* name;
  glm::vec2 input;
  float yawPerStep;
  float pitchPerStep;
};

TEST_F(LadderJoystickTest, SidewaysWinsAndOnlyInputPastHalfCounts) {
  const InputCase cases[] = {
      {"diagonal up and right changes only the yaw", {0.7f, 0.7f}, 2.0f, 0.0f},
      {"diagonal down and left changes only the yaw", {-0.7f, -0.7f}, -2.0f, 0.0f},
      {"up with a little sideways raises the boom", {0.3f, 0.8f}, 0.0f, -2.0f},
      {"down with a little sideways lowers the boom", {-0.3f, -0.8f}, 0.0f, 2.0f},
      {"0.5 exactly is not past the threshold", {0.5f, 0.0f}, 0.0f, 0.0f},
      {"just past 0.5 counts", {0.52f, 0.0f}, 2.0f, 0.0f},
      {"small diagonal does nothing", {0.35f, 0.35f}, 0.0f, 0.0f},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    TruckAdOns::VerticalRot = 0.0f;
    TruckAdOns::HorizontalRot = -40.0f;  // room both ways
    LadderJoystick* stick = MakeStick(2.0f);
    Hold(c.input);
    // Shows that the deflection arrives unscaled, so the angle checks below really test the 0.5
    // threshold.
    EXPECT_NEAR(stick->Horizontal(), c.input.x, 1e-4);
    Steps(5);
    EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 5 * c.yawPerStep);
    EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, -40.0f + 5 * c.pitchPerStep);
    Release();
    world().Destroy(&stick->gameObject());
    Steps(1);
  }
}

TEST_F(LadderJoystickTest, TouchStartsTheDragAndCraneReleaseEndsBoth) {
  MakeSound();
  LadderJoystick* stick = MakeStick(1.0f);
  Steps(1);
  EXPECT_FALSE(stick->DragBegin);
  // No step runs before the checks, so the pointer events alone must start the drag and the sound.
  Hold({1.0f, 0.0f});
  EXPECT_TRUE(stick->DragBegin);
  EXPECT_TRUE(CranePlaying());
  Steps(10);
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 10.0f);

  Release();
  EXPECT_FALSE(stick->DragBegin);
  EXPECT_FALSE(CranePlaying());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
  Steps(10);
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 10.0f);  // nothing moves without a drag
  EXPECT_TRUE(HasEuler(*turntable, {0.0f, 10.0f, 0.0f}));
}

TEST_F(LadderJoystickTest, AJoystickThatGoesAwayMidDragStopsTheCrane) {
  MakeSound();
  LadderJoystick* stick = MakeStick(1.0f);
  Hold({1.0f, 0.0f});
  Steps(3);
  ASSERT_TRUE(CranePlaying());
  // No pointer release is sent; deactivation itself has to end the drag and silence the crane.
  stick->gameObject().SetActive(false);
  EXPECT_FALSE(stick->DragBegin);
  EXPECT_FALSE(CranePlaying());
}

TEST_F(LadderJoystickTest, WaterTruckShowerTakesTheYawOnly) {
  LadderJoystick* stick = MakeStick(3.0f);
  fr::GameObject* shower = Object("Shower");
  auto* handling = shower->AddComponent<LadderHandling>();
  handling->RCTruckJoystick = stick;
  // The stick is linked from the shower's side: only the LadderHandling was given a reference, yet
  // after this step the stick knows its shower.
  Steps(1);
  EXPECT_TRUE(stick->IsRCTruckJoystick);
  EXPECT_EQ(stick->RCTruckShower.Get(), shower);

  TruckAdOns::HorizontalRot = -20.0f;
  Hold({1.0f, 0.0f});
  // Four steps of 3 make a yaw of 12; the two upward steps later take the pitch from -20 to -26.
  Steps(4);
  Release();
  Hold({0.0f, 1.0f});
  Steps(2);
  Release();
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, 12.0f);
  EXPECT_FLOAT_EQ(TruckAdOns::HorizontalRot, -26.0f);  // computed, but it does not reach the shower
  EXPECT_TRUE(HasEuler(*shower, {0.0f, 12.0f, 0.0f}));
  // The fire truck's ladder is left alone.
  EXPECT_TRUE(HasEuler(*turntable, {0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(HasEuler(*boom, {0.0f, 0.0f, 0.0f}));
}

// The angles live in TruckAdOns, not in the parts, so seven steps of -1 still reach -7 with both
// references empty and no sound manager.
TEST_F(LadderJoystickTest, WithoutLadderPartsOrSoundTheAnglesStillMove) {
  LadderJoystick::VerticalLadder.Reset();
  LadderJoystick::HorizontalLadder.Reset();
  MakeStick(1.0f);
  Hold({-1.0f, 0.0f});
  Steps(7);
  EXPECT_FLOAT_EQ(TruckAdOns::VerticalRot, -7.0f);
}

}  // namespace
}  // namespace game::laddertest
