// Player input mapping: keyboard, gamepad, on-screen buttons by mobile control type, the brake /
// reverse rule, and the global settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/VehicleSettings.h"

namespace fr {
namespace {

// GoogleTest builds a new fixture for each test, so keys and settings do not carry over. The world
// must stay the first member, because the other two are initialized from it.
class DriveInputTest : public ::testing::Test {
 protected:
  World world;
  InputState& input = InputState::Of(world);
  DriveButtons* buttons = world.CreateObject("canvas")->AddComponent<DriveButtons>();
};

TEST_F(DriveInputTest, KeysAndGamepadMapToThrottleBrakeSteerAndHandbrake) {
  struct Case {
    std::vector<std::string> keys;
    float rightTrigger, leftTrigger, leftX;
    float speed;
    // In the order throttle, brake, steer, handbrake. A throttle of -1 means reverse, and steer is
    // negative to the left.
    VehicleInput expected;
  };
  // The speed decides what a pedal key means: S brakes at 40 but reverses at 0.5 and at -10, while
  // W brakes at -10. In the last row key and trigger add up to 2, and so do key-free sources never
  // pass 1.
  std::vector<Case> cases = {
      {{}, 0, 0, 0, 0, {0, 0, 0, false}},
      {{"W"}, 0, 0, 0, 0, {1, 0, 0, false}},
      {{"Up", "Right"}, 0, 0, 0, 30, {1, 0, 1, false}},
      {{"A"}, 0, 0, 0, 0, {0, 0, -1, false}},
      {{"A", "D"}, 0, 0, 0, 0, {0, 0, 0, false}},
      {{"S"}, 0, 0, 0, 40, {0, 1, 0, false}},     // moving forwards: brake
      {{"Down"}, 0, 0, 0, 0.5f, {-1, 0, 0, false}},  // stopped: reverse
      {{"S"}, 0, 0, 0, -10, {-1, 0, 0, false}},   // rolling backwards: keep reversing
      {{"W"}, 0, 0, 0, -10, {0, 1, 0, false}},    // rolling backwards: gas brakes
      {{"Space"}, 0, 0, 0, 20, {0, 0, 0, true}},
      {{}, 0.5f, 0, 0.1f, 0, {0.5f, 0, 0, false}},  // stick inside its dead zone
      {{}, 0, 0, -0.6f, 0, {0, 0, -0.6f, false}},
      {{}, 0, 0.8f, 0, 50, {0, 0.8f, 0, false}},
      {{"W"}, 1, 0, 1, 0, {1, 0, 1, false}},  // sources add up and are clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys) + " speed " + std::to_string(c.speed));
    // All cases share one input state, so without this the keys of earlier rows would still be
    // held.
    input.Clear();
    for (auto& k : c.keys) input.SetKey(k, true);
    input.SetAxis("righttrigger", c.rightTrigger);
    input.SetAxis("lefttrigger", c.leftTrigger);
    input.SetAxis("leftx", c.leftX);
    VehicleInput got = DriveInput::Read(&input, buttons, VehicleSettings::Of(world), c.speed);
    EXPECT_FLOAT_EQ(got.throttle, c.expected.throttle);
    EXPECT_FLOAT_EQ(got.brake, c.expected.brake);
    EXPECT_FLOAT_EQ(got.steer, c.expected.steer);
    EXPECT_EQ(got.handbrake, c.expected.handbrake);
  }
}

TEST_F(DriveInputTest, AReboundKeyDrivesAndTheOldOneNoLonger) {
  // Read is not handed the bindings, yet a change made here must reach it through the same world.
  InputBindings& bindings = InputBindings::Of(world);
  bindings.BindKey(InputAction::Forward, 0, "I");
  bindings.BindKey(InputAction::Forward, 1, "");
  bindings.BindPad(InputAction::Handbrake, "x");
  // W and the pad's b stay held to the end, so the first read shows that they no longer act and
  // the second that only the new bindings do.
  input.SetKey("W", true);
  input.SetButton("b", true);
  VehicleInput got = DriveInput::Read(&input, buttons, VehicleSettings::Of(world), 10.0f);
  EXPECT_FLOAT_EQ(got.throttle, 0.0f);
  EXPECT_FALSE(got.handbrake);
  input.SetKey("I", true);
  input.SetButton("x", true);
  got = DriveInput::Read(&input, buttons, VehicleSettings::Of(world), 10.0f);
  EXPECT_FLOAT_EQ(got.throttle, 1.0f);
  EXPECT_TRUE(got.handbrake);
}

TEST_F(DriveInputTest, OnScreenSteeringFollowsTheMobileControlType) {
  VehicleSettings& s = VehicleSettings::Of(world);
  s.SetOnScreenControls(true);
  // Every steering source is active at once with a value of its own: 1 from the button, 0.75 from
  // tilt, -0.5 from the wheel, 0.25 from the joystick. The steer that comes out tells which one
  // was read.
  buttons->gas.Press();
  buttons->right.Press();
  buttons->steeringWheel = -0.5f;
  buttons->joystick = glm::vec2(0.25f, -0.4f);
  input.SetAxis("tilt", 0.75f);
  struct Case {
    int type;
    float steer, throttle, brake;
  };
  // Joystick: its y < 0 brakes, which wins over gas while moving forwards.
  for (Case c : {Case{0, 1.0f, 1, 0}, Case{1, 0.75f, 1, 0}, Case{2, -0.5f, 1, 0}, Case{3, 0.25f, 0, 0.4f}}) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(s.SetMobileControlType(c.type));
    // A speed of 20 counts as moving forwards, so the joystick's y of -0.4 becomes a brake of 0.4
    // rather than reverse.
    VehicleInput got = DriveInput::Read(&input, buttons, s, 20.0f);
    EXPECT_FLOAT_EQ(got.steer, c.steer);
    EXPECT_FLOAT_EQ(got.throttle, c.throttle);
    EXPECT_FLOAT_EQ(got.brake, c.brake);
  }
  s.SetOnScreenControls(false);
  EXPECT_FLOAT_EQ(DriveInput::Read(&input, buttons, s, 20.0f).throttle, 0.0f);
  s.SetOnScreenControls(true);
  buttons->ReleaseAll();
  EXPECT_FALSE(buttons->gas.pressed || buttons->brake.pressed || buttons->left.pressed || buttons->right.pressed);
  VehicleInput idle = DriveInput::Read(&input, buttons, s, 20.0f);
  EXPECT_EQ(idle.throttle, 0.0f);
  // Type 3 is still selected, so a steer of 0 means that ReleaseAll centred the joystick as well,
  // which stood at 0.25.
  EXPECT_EQ(idle.steer, 0.0f);
}

TEST_F(DriveInputTest, UnknownMobileControlTypeIsRefusedWithAnError) {
  // Must exist before the refused calls to catch their messages.
  LogCapture cap;
  VehicleSettings& s = VehicleSettings::Of(world);
  // Starts from a type other than the default, so a refused call that reset the type would be
  // noticed.
  ASSERT_TRUE(s.SetMobileControlType(VehicleSettings::kSteeringWheel));
  // 4 and -1 lie just outside the accepted range of 0 to 3.
  EXPECT_FALSE(s.SetMobileControlType(4));
  EXPECT_FALSE(s.SetMobileControlType(-1));
  EXPECT_EQ(s.mobileControlType(), 2);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Unknown mobile control type 4"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Unknown mobile control type -1"));
}

TEST_F(DriveInputTest, EachWorldHasItsOwnSettingsFromTheDefaults) {
  VehicleSettings& s = VehicleSettings::Of(world);
  ASSERT_TRUE(s.SetMobileControlType(VehicleSettings::kTilt));
  s.SetOnScreenControls(true);
  EXPECT_EQ(&VehicleSettings::Of(world), &s);  // one per world, kept across calls
  // Created after the first world's settings were changed, so values leaking from one world to the
  // other would show up here.
  World fresh;
  EXPECT_EQ(VehicleSettings::Of(fresh).mobileControlType(), VehicleSettings::kTouchButtons);
  EXPECT_FALSE(VehicleSettings::Of(fresh).onScreenControls());
  // Looking up the second world's settings must leave the first world's as they were.
  EXPECT_EQ(s.mobileControlType(), VehicleSettings::kTilt);
}

TEST_F(DriveInputTest, KeyDownAndUpLastOneFrame) {
  input.SetKey("Space", true);
  // The down flag is set by SetKey itself and lasts until the next Step, while GetKey stays true
  // until the key is released.
  EXPECT_TRUE(input.GetKeyDown("Space"));
  world.Step(0.016);
  EXPECT_TRUE(input.GetKey("Space"));
  EXPECT_FALSE(input.GetKeyDown("Space"));
  input.SetKey("Space", false);
  EXPECT_TRUE(input.GetKeyUp("Space"));
  world.Step(0.016);
  EXPECT_FALSE(input.GetKeyUp("Space"));
  EXPECT_FALSE(input.GetKey("space"));  // names are case-sensitive
  input.SetAxis("leftx", 3.0f);
  // Axis values are limited on the way in or out: 3 reads back as 1.
  EXPECT_EQ(input.Axis("leftx"), 1.0f);
  // An axis that was never set reads as 0, so callers need no check for it.
  EXPECT_EQ(input.Axis("unknown"), 0.0f);
}

}  // namespace
}  // namespace fr
