// Vehicle controller: speed limit, steering, reverse, brakes, stop, control switch, kinematic
// chassis, player input sources and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/VehicleSettings.h"
#include "tests/vehicle/VehicleTestKit.h"

namespace fr::test {
namespace {

// Drives a vehicle on flat ground by writing its throttle, steer and brake, stepping the world and
// comparing speed, wheel angle, position and yaw with the limits set on the controller. Each test
// starts with its own world from the inherited scene; loops over several settings build a further
// scene per pass, so no speed or heading carries over. A step lasts 0.02 s, so 50 steps are one
// second, and most drives begin after such a pause so that the vehicle has settled.
class VehicleControllerTest : public ::testing::Test, protected VehicleScene {};

TEST_F(VehicleControllerTest, SettlesOnItsWheels) {
  VehicleController* vc = Vehicle();
  Step(100);
  for (int i = 0; i < VehicleController::kWheels; ++i) EXPECT_TRUE(vc->IsWheelOnGround(i)) << i;
  EXPECT_NEAR(vc->speed(), 0.0f, 0.05f);
  float y = vc->transform().position().y;
  // The ground's top is at y 0 and the box's underside lies 0.1 below the origin, so a body lying
  // on the ground would read about 0.1. A height above 0.5 means the wheels carry it.
  EXPECT_GT(y, 0.5f);
  EXPECT_LT(y, 1.0f);
  EXPECT_NEAR(vc->transform().position().z, 0.0f, 0.02f);
}

TEST_F(VehicleControllerTest, AcceleratesToAndNeverPassesItsMaximumSpeed) {
  for (float top : {40.0f, 90.0f}) {
    SCOPED_TRACE(top);
    VehicleScene s;
    VehicleController* vc = s.Vehicle();
    vc->maxSpeed = top;
    s.Step(50);
    vc->input.throttle = 1.0f;
    float fastest = 0.0f, previous = 0.0f;
    bool rising = true;
    for (int i = 0; i < 1000; ++i) {
      s.Step();
      float v = vc->speed();
      fastest = std::max(fastest, v);
      // Speed must not drop while below 90% of the limit, for example under 36 for a limit of 40.
      // Nearer the limit small dips are allowed.
      if (v < top * 0.9f && v + 1e-3f < previous) rising = false;
      previous = v;
    }
    EXPECT_TRUE(rising);
    EXPECT_LE(fastest, top + 1e-3f);
    EXPECT_GE(vc->speed(), top * 0.97f);
    EXPECT_GT(vc->transform().position().z, 50.0f);
    // Lowering the limit while driving caps the speed in the next step.
    vc->maxSpeed = top / 2;
    s.Step();
    EXPECT_LE(vc->speed(), top / 2 + 1e-3f);
  }
}

TEST_F(VehicleControllerTest, SteeringTurnsTheWayItIsSteered) {
  for (float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    VehicleScene s;
    VehicleController* vc = s.Vehicle();
    vc->maxSpeed = 40.0f;
    s.Step(50);
    vc->input.steer = steer;  // at rest the wheels turn fully, at steerSpeed
    s.Step(5);
    // Five steps of 0.02 s make 0.1 s, so the wheels have covered a tenth of what steerSpeed gives
    // in a second.
    EXPECT_NEAR(vc->steerAngle(), steer * vc->steerSpeed * 0.1f, 1e-3f);
    s.Step(20);
    EXPECT_NEAR(vc->steerAngle(), steer * vc->maxSteerAngle, 1e-3f);
    vc->input.steer = 0.0f;
    vc->input.throttle = 0.6f;
    s.Step(100);
    EXPECT_NEAR(Yaw(vc->transform()), 0.0f, 0.01f);  // straight ahead without steering
    vc->input.steer = steer;
    s.Step(75);
    // At speed the range narrows towards highSpeedSteerAngle.
    EXPECT_GT(vc->steerAngle() * steer, vc->highSpeedSteerAngle - 1e-3f);
    // Multiplying by steer turns the left-hand case positive, so one set of bounds serves both
    // sides. Yaw grows towards +X, the side of positive steer.
    EXPECT_LT(vc->steerAngle() * steer, vc->maxSteerAngle);
    float yaw = Yaw(vc->transform());
    EXPECT_GT(yaw * steer, 0.5f);  // turned by more than about 30 degrees towards the side
    EXPECT_GT(vc->transform().position().x * steer, 1.0f);
  }
}

TEST_F(VehicleControllerTest, ReversesUpToItsReverseLimitAndBrakesToAStop) {
  VehicleController* vc = Vehicle();
  vc->maxReverseSpeed = 15.0f;
  Step(50);
  vc->input.throttle = -1.0f;
  float slowest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    Step();
    slowest = std::min(slowest, vc->speed());
  }
  EXPECT_GE(slowest, -15.0f - 1e-3f);
  EXPECT_LE(vc->speed(), -14.0f);
  EXPECT_LT(vc->transform().position().z, -10.0f);
  vc->input.throttle = 0.0f;
  vc->input.brake = 1.0f;
  Step(100);
  EXPECT_NEAR(vc->speed(), 0.0f, 0.5f);
}

TEST_F(VehicleControllerTest, StopHaltsAtOnceAndCanControlOffIgnoresInput) {
  VehicleController* vc = Vehicle();
  Step(50);
  vc->input.throttle = 1.0f;
  Step(100);
  ASSERT_GT(vc->speed(), 10.0f);
  vc->Stop();
  // Read before any further step: Stop itself clears the speed and the throttle, so a caller has
  // to set the throttle again to drive on.
  EXPECT_EQ(vc->speed(), 0.0f);
  EXPECT_EQ(vc->input.throttle, 0.0f);
  vc->canControl = false;
  vc->input.throttle = 1.0f;
  Step(100);
  EXPECT_NEAR(vc->speed(), 0.0f, 0.5f);
  // The throttle is still 1 from before, so handing control back is enough to set the vehicle
  // moving.
  vc->canControl = true;
  Step(50);
  EXPECT_GT(vc->speed(), 5.0f);
}

TEST_F(VehicleControllerTest, KinematicChassisStaysWhereItIsUntilReleased) {
  VehicleController* vc = Vehicle();
  Step(50);
  RigidBody* rb = vc->rigidbody();
  rb->SetKinematic(true);
  vc->input.throttle = 1.0f;
  glm::vec3 at = vc->transform().position();
  Step(50);
  // Compared exactly, without a tolerance: under full throttle a kinematic chassis must not move
  // at all.
  EXPECT_EQ(vc->transform().position(), at);
  rb->SetKinematic(false);
  Step(50);
  EXPECT_GT(vc->transform().position().z, at.z + 1.0f);
}

TEST_F(VehicleControllerTest, PlayerInputDrivesFromKeysAndOnScreenButtons) {
  VehicleController* vc = Vehicle();
  vc->usePlayerInput = true;
  InputState& in = InputState::Of(world);
  Step(50);
  in.SetKey("W", true);
  Step(50);
  EXPECT_GT(vc->speed(), 5.0f);
  // With player input on, the controller fills in the throttle from the keys, replacing what the
  // test wrote.
  EXPECT_EQ(vc->input.throttle, 1.0f);
  in.SetKey("W", false);
  vc->Stop();

  GameObject* canvas = world.CreateObject("RCCCanvas");
  auto* buttons = canvas->AddComponent<DriveButtons>();
  buttons->gas.Press();
  Step(20);
  EXPECT_NEAR(vc->speed(), 0.0f, 0.5f);  // on-screen controls are off
  VehicleSettings::Of(world).SetOnScreenControls(true);
  Step(50);
  EXPECT_GT(vc->speed(), 5.0f);
  // The button is still pressed and the setting still on, so the hidden canvas alone accounts for
  // the zero throttle.
  canvas->SetActive(false);  // a hidden canvas drives nothing
  Step();
  EXPECT_EQ(vc->input.throttle, 0.0f);
}

TEST_F(VehicleControllerTest, SameInputsGiveTheSameDrive) {
  auto run = [] {
    VehicleScene s;
    VehicleController* a = s.Vehicle("a", glm::vec3(0, 1, 0));
    VehicleController* b = s.Vehicle("b", glm::vec3(6, 1, 0));
    s.Step(30);
    for (int i = 0; i < 400; ++i) {
      a->input.throttle = 1.0f;
      // The steer changes every 80 steps: -0.4 for steps 0 to 79, 0.7 for 80 to 159, and so on.
      // The results of both runs are compared bit for bit, so any dependence on state outside the
      // scene shows up.
      a->input.steer = (i / 80) % 2 ? 0.7f : -0.4f;
      b->input.throttle = i < 200 ? 0.8f : -0.5f;
      s.Step();
    }
    glm::vec3 pa = a->transform().position(), pb = b->transform().position();
    return std::vector<float>{pa.x, pa.y, pa.z, pb.x, pb.y, pb.z, a->speed(), b->speed()};
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace fr::test
