// The autopilot outside a mission, and the drone flight it uses for the drone role.
#include <gtest/gtest.h>

#include "engine/character/DroneController.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "game/automation/AutoFlyer.h"
#include "game/automation/Autopilot.h"
#include "game/automation/PathFollower.h"
#include "game/automation/PlayerPad.h"
#include "game/missions/fire/GameManager.h"

namespace game {
namespace {

TEST(AutopilotTest, WithoutAFireMissionItWaitsAndSaysWhere) {
  // GameManager::Instance is static and outlives each test's world, so it is cleared first for the
  // pilot to start with no mission registered.
  GameManager::Instance.Reset();
  fr::World world;
  Autopilot pilot(world);
  // Half a second of frames at 60 per second; the world itself is never stepped, so only the
  // pilot's own handling of a missing mission is exercised.
  for (int i = 0; i < 30; ++i) pilot.Frame(1.0 / 60.0);
  EXPECT_EQ(pilot.outcome(), Autopilot::Outcome::NoMission);
  EXPECT_EQ(pilot.StuckReport(), "stuck at no scene yet (waiting for a fire mission)");
  EXPECT_FALSE(Autopilot::LevelWon(world));
  EXPECT_FALSE(Autopilot::LevelFailed(world));
}

TEST(AutoFlyerTest, FliesToAPointWithTheGamepadAndHovers) {
  fr::World world;
  fr::GameObject* o = world.CreateObject("drone");
  o->transform().SetPosition(glm::vec3(0, 2, 0));
  auto* drone = o->AddComponent<fr::DroneController>();
  PlayerPad pad(world);
  AutoFlyer flyer;
  const glm::vec3 point(-12, 6, 9);  // behind to the left and higher
  bool arrived = false;
  // At most 1200 frames, 20 s of game time, to cover 15 m on the flat (12 across, 9 along) and
  // climb 4 m.
  for (int i = 0; i < 60 * 20 && !arrived; ++i) {
    pad.Open();
    flyer.Fly(*drone, point, 1.0f, pad);
    // Arrival is read before the step, so the drone moves for one more frame before its position
    // is checked below.
    arrived = flyer.arrived();
    pad.Close();
    world.Step(1.0 / 60.0);
  }
  EXPECT_TRUE(arrived) << flyer.activity();
  EXPECT_LT(FlatDistance(o->transform().position(), point), 1.5f);
  EXPECT_NEAR(o->transform().position().y, point.y, 0.8f);
  EXPECT_TRUE(drone->usePlayerInput);
  // The last frame's stick values stay set after Close; ReleaseAll has to bring the axis back to
  // exactly zero.
  pad.ReleaseAll();
  EXPECT_EQ(fr::InputState::Of(world).Axis("lefty"), 0.0f);
}

}  // namespace
}  // namespace game
