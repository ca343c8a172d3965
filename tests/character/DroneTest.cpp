// DroneController: lift, steering, forward flight, height limits, first-use hooks;
// DroneCamera: target resolution when selected.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CharacterTestKit.h"
#include "engine/character/DroneCamera.h"
#include "engine/character/DroneController.h"
#include "engine/character/DroneTargets.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/input/InputState.h"

namespace fr::test {
namespace {

// A drone wired to the stick and buttons of CharacterScene, with a journal of its first-use hooks.
// The listeners capture this, so a scene must stay where it was built and must not be copied.
struct DroneScene : CharacterScene {
  GameObject* drone = world.CreateObject("Drone");
  DroneController* ctl = nullptr;
  std::vector<std::string> hooks;
  DroneScene() {
    // Starting at height 5 leaves room to move both up and down, and the height checks below count
    // from it.
    drone->transform().SetPosition({0, 5, 0});
    ctl = drone->AddComponent<DroneController>();
    ctl->joystick = stick;
    ctl->upButton = buttonA;
    ctl->downButton = buttonB;
    ctl->acceleration = 0.0f;  // velocity follows the controls at once
    ctl->onFirstUp.AddListener([this] { hooks.push_back("up"); });
    ctl->onFirstSteer.AddListener([this] { hooks.push_back("steer"); });
    ctl->onFirstForward.AddListener([this] { hooks.push_back("forward"); });
  }
  glm::vec3 Position() const { return drone->transform().position(); }
};

// Each of the three controls has its own "used" mark, which is set on first use and silences later
// uses until ResetFirstUse clears it.
TEST(DroneControllerTest, FirstUseHooksFireOnceEachInTheOrderUsed) {
  DroneScene s;
  s.Frames(5);
  EXPECT_TRUE(s.hooks.empty());

  s.Press(s.buttonB, 1);  // down is not the up control
  s.Frames(3);
  s.Release(s.buttonB, 1);
  EXPECT_TRUE(s.hooks.empty());

  for (int i = 0; i < 2; ++i) {  // pressing up twice reports once
    s.Press(s.buttonA, 1);
    s.Frames(3);
    s.Release(s.buttonA, 1);
    s.Frames(2);
  }
  EXPECT_EQ(s.hooks, std::vector<std::string>{"up"});

  s.HoldStick({0.8f, 0});
  s.Frames(3);
  s.ReleaseStick();
  s.HoldStick({-0.8f, 0});
  s.Frames(3);
  s.ReleaseStick();
  // The push to the left adds nothing, because steering in either direction shares one mark.
  EXPECT_EQ(s.hooks, (std::vector<std::string>{"up", "steer"}));

  s.HoldStick({0, -0.5f});  // backwards counts as the forward control
  s.Frames(3);
  s.HoldStick({0, 1});
  s.Frames(3);
  s.ReleaseStick();
  EXPECT_EQ(s.hooks, (std::vector<std::string>{"up", "steer", "forward"}));
  EXPECT_TRUE(s.ctl->upUsed() && s.ctl->steerUsed() && s.ctl->forwardUsed());

  // After the reset the up control reports again, which makes the fourth entry after up, steer and
  // forward.
  s.ctl->ResetFirstUse();
  s.Press(s.buttonA, 1);
  s.Frames(1);
  EXPECT_EQ(s.hooks.back(), "up");
  EXPECT_EQ(s.hooks.size(), 4u);
}

TEST(DroneControllerTest, ADiagonalStickReportsSteerAndForwardInTheSameStep) {
  DroneScene s;
  s.HoldStick({0.6f, 0.6f});
  s.Frames(1);
  // Both hooks fire within a single frame, and the order is fixed: steer comes before forward.
  EXPECT_EQ(s.hooks, (std::vector<std::string>{"steer", "forward"}));
}

TEST(DroneControllerTest, SmallStickMovesAndDisabledControlsReportNothing) {
  DroneScene s;
  s.ctl->canControl = false;
  s.Press(s.buttonA, 1);
  s.HoldStick({1, 1});
  s.Frames(5);
  EXPECT_TRUE(s.hooks.empty());
  // Exact equality works here because a drone without control is not moved at all, not even by
  // rounding.
  EXPECT_EQ(s.Position(), glm::vec3(0, 5, 0));
  // The controls are let go before control is given back. Otherwise the held button and stick
  // would count as first uses and spoil the check below.
  s.ReleaseStick();
  s.Release(s.buttonA, 1);

  s.ctl->canControl = true;
  s.HoldStick({0.05f, 0});  // below the use threshold of 0.1
  s.Frames(5);
  EXPECT_TRUE(s.hooks.empty());
}

// Frames last 0.02 s and acceleration is 0, so distance is simply speed times time: 50 frames
// cover one second of travel and 25 frames cover half of it.
TEST(DroneControllerTest, FliesUpForwardAndTurns) {
  DroneScene s;
  s.Press(s.buttonA, 1);
  s.Frames(50);  // one second
  EXPECT_NEAR(s.Position().y, 5.0f + s.ctl->climbSpeed, 1e-3f);
  s.Release(s.buttonA, 1);

  s.HoldStick({0, 1});
  s.Frames(25);
  EXPECT_NEAR(s.Position().z, s.ctl->forwardSpeed * 0.5f, 1e-3f);
  s.ReleaseStick();

  // At 90 degrees per second, full stick for 50 frames turns the drone by exactly 90 degrees, from
  // +Z to +X.
  s.ctl->turnSpeed = 90.0f;
  s.HoldStick({1, 0});
  s.Frames(50);  // a quarter turn to the right: now facing +X
  s.ReleaseStick();
  const glm::vec3 f = s.drone->transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-3f);
  const glm::vec3 before = s.Position();
  // The W key flies forward as well as the stick does. Since the drone now faces +X, all travel
  // should show up in x while z stays put.
  InputState::Of(s.world).SetKey("W", true);
  s.Frames(50);
  EXPECT_NEAR(s.Position().x - before.x, s.ctl->forwardSpeed, 0.01f);
  EXPECT_NEAR(s.Position().z, before.z, 0.01f);
}

TEST(DroneControllerTest, HeightStaysWithinItsLimits) {
  DroneScene s;
  s.ctl->maxHeight = 6.0f;
  s.ctl->minHeight = 2.0f;
  s.Press(s.buttonA, 1);
  // Two seconds of climbing is more than the single metre from 5 to 6 needs, so the drone ends at
  // the limit and is held there.
  s.Frames(100);
  EXPECT_NEAR(s.Position().y, 6.0f, 1e-4f);
  s.Release(s.buttonA, 1);
  s.Press(s.buttonB, 1);
  // The way down is 4 metres, from 6 to 2, with four seconds to cover it.
  s.Frames(200);
  EXPECT_NEAR(s.Position().y, 2.0f, 1e-4f);
}

TEST(DroneControllerTest, ADynamicBodyIsFlownThroughItsVelocityWithoutGravity) {
  DroneScene s;
  // The body is added after the controller, so the controller has to notice it later and not just
  // when it is created.
  auto* body = s.drone->AddComponent<RigidBody>();
  s.drone->AddComponent<BoxCollider>()->size = {1, 0.3f, 1};
  s.ctl->usePlayerInput = false;
  s.ctl->forward = 1.0f;
  s.Frames(50);
  EXPECT_FALSE(body->useGravity());
  EXPECT_NEAR(s.Position().y, 5.0f, 0.01f);  // hovers
  // The tolerance is wider than in the tests without a body, since here the physics simulation
  // carries out the movement.
  EXPECT_NEAR(s.Position().z, s.ctl->forwardSpeed, 0.3f);
  // Input set from code counts as first use just like player input.
  EXPECT_EQ(s.hooks, std::vector<std::string>{"forward"});
}

TEST(DroneCameraTest, TakesTheResolvedDroneWhenSelected) {
  World world;
  GameObject* missionDrone = world.CreateObject("Drone");
  GameObject* robotDrone = world.CreateObject("RoboDrone");
  GameObject* camObject = world.CreateObject("DroneCamera");
  // The object is switched off before the components are added, so that activating it later is
  // what triggers the search for a target.
  camObject->SetActive(false);
  auto* look = camObject->AddComponent<FreeLookCamera>();
  auto* cam = camObject->AddComponent<DroneCamera>();
  GameObject* named = missionDrone;
  // The resolver captures named by reference, so assigning to that variable later changes its
  // answer without installing a new resolver.
  DroneCamera::SetDefaultTargetResolver(world, [&](World&) { return named; });

  camObject->SetActive(true);  // selected
  EXPECT_EQ(cam->target.Get(), missionDrone);
  EXPECT_EQ(look->target.Get(), missionDrone);

  cam->targetResolver = [&](World&) { return robotDrone; };  // its own resolver comes first
  // Switching off and on again is what makes the camera ask its resolvers anew.
  camObject->SetActive(false);
  camObject->SetActive(true);
  EXPECT_EQ(look->target.Get(), robotDrone);

  cam->targetResolver = [](World&) -> GameObject* { return nullptr; };  // falls back to the default
  named = nullptr;
  camObject->SetActive(false);
  camObject->SetActive(true);
  EXPECT_EQ(cam->target.Get(), robotDrone);  // nobody named one: keeps the last

  // When the drone is gone, the next late update asks again.
  named = missionDrone;
  // Destruction takes effect at the end of a frame. The first step therefore removes the drone,
  // and the second finds the target missing. The camera's own resolver still returns null, so the
  // default one supplies missionDrone.
  world.Destroy(robotDrone);
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
  EXPECT_EQ(look->target.Get(), missionDrone);
}

TEST(DroneCameraTest, TheDefaultResolverBelongsToItsWorld) {
  World mission;
  GameObject* drone = mission.CreateObject("Drone");
  DroneCamera::SetDefaultTargetResolver(mission, [drone](World&) { return drone; });
  // On an active object the target is already resolved when AddComponent returns, with no frame in
  // between.
  EXPECT_EQ(mission.CreateObject("DroneCamera")->AddComponent<DroneCamera>()->target.Get(), drone);

  World fresh;
  auto* cam = fresh.CreateObject("DroneCamera")->AddComponent<DroneCamera>();
  EXPECT_EQ(cam->target.Get(), nullptr) << "another world's resolver names nothing here";
  // Looking for a default must not create the DroneTargets system as a side effect in a world that
  // never set one.
  EXPECT_EQ(fresh.GetSystem<DroneTargets>(), nullptr) << "asking adds no resolver";
}

TEST(DroneCameraTest, WithoutAFreeLookRigItFollowsBehindTheDrone) {
  World world;
  GameObject* drone = world.CreateObject("Drone");
  drone->transform().SetPosition({10, 5, 0});
  drone->transform().SetEulerAngles({0, 90, 0});  // facing +X
  GameObject* camObject = world.CreateObject("DroneCamera");
  auto* cam = camObject->AddComponent<DroneCamera>();
  cam->target = drone;
  cam->distance = 6.0f;
  cam->height = 2.0f;
  world.Step(1.0 / 60.0);
  const glm::vec3 p = camObject->transform().position();
  // The drone at x 10 faces +X, so 6 metres behind it is x 4, and 2 metres above its height of 5
  // is y 7.
  EXPECT_NEAR(p.x, 4.0f, 1e-3f);
  EXPECT_NEAR(p.y, 7.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  // Looking from (4, 7) to the drone at (10, 5) gives a dot product of about 0.95 with +X, because
  // the view also points slightly down.
  EXPECT_GT(glm::dot(camObject->transform().forward(), glm::vec3(1, 0, 0)), 0.9f);
}

}  // namespace
}  // namespace fr::test
