// The autopilot's driving: around obstacles along the navigation mesh, out of a dead end that the
// mesh does not know about, stopping at a goal, and only through the player's devices.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "tests/game_automation/DriveTestScene.h"

namespace game::autotest {
namespace {

std::string Where(fr::VehicleController& truck, const AutoDriver& driver) {
  glm::vec3 p = truck.transform().position();
  return "truck at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ") " + driver.activity();
}

TEST(AutoDriverTest, ReachesGoalsAroundAWallAlongTheRoute) {
  struct Case {
    const char* name;
    float startYaw;
    glm::vec3 goal;
  };
  // The wall lies across the way between the start and the goals beyond it; some start facing away.
  for (Case c : {Case{"straight behind the wall", 0.0f, {0, 0, 50}}, Case{"starting turned away", 180.0f, {0, 0, 50}},
                 Case{"off to one side", 90.0f, {-30, 0, 45}}}) {
    SCOPED_TRACE(c.name);
    DriveScene scene;
    scene.Wall("wall", glm::vec3(0, 1.5f, 25), glm::vec3(40, 3, 2));
    fr::VehicleController* truck = scene.Truck(glm::vec3(0, 1.2f, 0), c.startYaw);
    EntryCounter* goal = scene.Goal(c.goal);
    bool reached = scene.DriveUntil(*truck, c.goal, false, 90.0, [&] { return goal->entries > 0; });
    EXPECT_TRUE(reached) << Where(*truck, scene.driver);
    EXPECT_TRUE(scene.driver.route().fromMesh());
    EXPECT_EQ(scene.driver.manoeuvres(), 0);
  }
}

TEST(AutoDriverTest, BacksOutOfAnUnmappedBlockAndDrivesRoundIt) {
  DriveScene scene;
  // The crate is not on the navigation mesh: the route runs straight through it and the truck
  // starts with its bonnet against it.
  scene.Crate("crate", glm::vec3(0, 1.5f, 5.0f), glm::vec3(8, 3, 2));
  fr::VehicleController* truck = scene.Truck(glm::vec3(0, 1.2f, 0));
  EntryCounter* goal = scene.Goal(glm::vec3(0, 0, 30));
  bool reached = scene.DriveUntil(*truck, glm::vec3(0, 0, 30), false, 90.0, [&] { return goal->entries > 0; });
  EXPECT_TRUE(reached) << Where(*truck, scene.driver);
  EXPECT_GE(scene.driver.manoeuvres(), 1);
}

TEST(AutoDriverTest, StopsAtTheGoalAndHoldsStill) {
  DriveScene scene;
  fr::VehicleController* truck = scene.Truck(glm::vec3(0, 1.2f, 0));
  const glm::vec3 goal(10, 0, 60);
  bool stood = scene.DriveUntil(*truck, goal, true, 60.0, [&] { return scene.driver.arrived(); });
  ASSERT_TRUE(stood) << Where(*truck, scene.driver);
  // Keeps standing: a few more seconds of the same goal do not move it.
  glm::vec3 at = truck->transform().position();
  scene.DriveUntil(*truck, goal, true, 3.0, [] { return false; });
  EXPECT_LT(FlatDistance(truck->transform().position(), at), 0.5f);
  EXPECT_LT(FlatDistance(truck->transform().position(), goal), 3.0f);
  EXPECT_LT(std::fabs(truck->speed()), 2.0f);
  EXPECT_TRUE(scene.pad.KeyHeld("Space"));  // the handbrake holds it, not the brake (which reverses)
}

// A checkpoint in a junction is driven through, not stopped at, yet the road may turn right after
// it: the truck cruises on the way and comes into the goal no faster than the through speed.
TEST(AutoDriverTest, ComesIntoAGoalItDrivesThroughAtTheThroughSpeed) {
  DriveScene scene;
  fr::VehicleController* truck = scene.Truck(glm::vec3(0, 1.2f, 0));
  const glm::vec3 at(0, 0, 120);
  EntryCounter* goal = scene.Goal(at);
  float fastest = 0.0f;
  bool reached = scene.DriveUntil(*truck, at, false, 60.0, [&] {
    fastest = std::max(fastest, truck->speed());
    return goal->entries > 0;
  });
  ASSERT_TRUE(reached) << Where(*truck, scene.driver);
  EXPECT_GT(fastest, scene.driver.tuning.cruiseKmh - 8.0f) << "cruised on the open road";
  EXPECT_LT(truck->speed(), scene.driver.tuning.throughKmh + 5.0f) << "came into the goal too fast to turn";
}

TEST(AutoDriverTest, DrivesOnlyThroughThePlayersDevicesAndLetsGoAfterwards) {
  DriveScene scene;
  fr::VehicleController* truck = scene.Truck(glm::vec3(0, 1.2f, 0));
  auto& input = fr::InputState::Of(scene.world);
  scene.DriveUntil(*truck, glm::vec3(0, 0, 40), false, 1.0, [] { return false; });
  EXPECT_TRUE(truck->usePlayerInput);
  EXPECT_GT(input.Axis("righttrigger"), 0.0f);
  EXPECT_GT(truck->speed(), 1.0f);
  scene.pad.ReleaseAll();
  EXPECT_EQ(input.Axis("righttrigger"), 0.0f);
  EXPECT_EQ(input.Axis("leftx"), 0.0f);
  EXPECT_FALSE(input.GetKey("Space"));
}

TEST(AutoDriverTest, WaitsWhileTheVehicleIsHeld) {
  DriveScene scene;
  fr::VehicleController* truck = scene.Truck(glm::vec3(0, 1.2f, 0));
  scene.world.Step(DriveScene::kFrame);
  truck->rigidbody()->SetKinematic(true);
  scene.DriveUntil(*truck, glm::vec3(0, 0, 40), false, 5.0, [] { return false; });
  EXPECT_EQ(scene.driver.activity(), "waiting for the vehicle to be released");
  EXPECT_EQ(scene.driver.manoeuvres(), 0);  // standing still while held is not being stuck
}

}  // namespace
}  // namespace game::autotest
