// The autopilot on foot: it walks round a wall along the route with the move stick, turns the look
// as a mouse would, side-steps out of a corner the route does not know about, and faces a point.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/automation/AutoWalker.h"
#include "tests/game_automation/DriveTestScene.h"

namespace game::autotest {
namespace {

struct WalkScene : DriveScene {
  WalkScene() {
    fr::GameObject* body = world.CreateObject("fighter");
    body->tag = "Player";
    body->transform().SetPosition(glm::vec3(0, 1.0f, 0));
    auto* capsule = body->AddComponent<fr::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    walker = body->AddComponent<fr::FirstPersonController>();
    fr::GameObject* rig = world.CreateObject("look");
    look = rig->AddComponent<fr::FreeLookCamera>();
    look->target = body;
    walker->lookCamera = look;
  }
  template <class Done>
  bool WalkUntil(glm::vec3 goal, double seconds, Done done) {
    for (double t = 0.0; t < seconds; t += kFrame) {
      pad.Open();
      walk.Walk(*walker, goal, 0.3f, pad, kFrame);
      pad.Close();
      world.Step(kFrame);
      if (done()) return true;
    }
    return false;
  }
  fr::FirstPersonController* walker = nullptr;
  fr::FreeLookCamera* look = nullptr;
  AutoWalker walk{world};
};

TEST(AutoWalkerTest, WalksRoundAWallAndLooksWhereItGoes) {
  WalkScene scene;
  scene.Wall("wall", glm::vec3(0, 1.5f, 6), glm::vec3(12, 3, 1));
  EntryCounter* goal = scene.Goal(glm::vec3(0, 0, 12), glm::vec3(1.5f, 2, 1.5f));
  bool reached = scene.WalkUntil(glm::vec3(0, 0, 12), 30.0, [&] { return goal->entries > 0; });
  glm::vec3 p = scene.walker->transform().position();
  ASSERT_TRUE(reached) << p.x << ", " << p.z << " " << scene.walk.activity();
  EXPECT_EQ(scene.walk.sidesteps(), 0);
  // The look was turned by look input, and "forward" is where it walked last: towards the goal.
  EXPECT_LT(std::fabs(WrapDegrees(scene.look->lookAngle() - YawOf(glm::vec3(0, 0, 12) - p))), 60.0f);
}

TEST(AutoWalkerTest, SideStepsOutOfACornerTheRouteDoesNotKnow) {
  WalkScene scene;
  // Only physics knows this box: the straight route runs into it.
  scene.Crate("crate", glm::vec3(0, 1, 3), glm::vec3(3, 2, 1));
  EntryCounter* goal = scene.Goal(glm::vec3(0, 0, 8), glm::vec3(1.5f, 2, 1.5f));
  bool reached = scene.WalkUntil(glm::vec3(0, 0, 8), 40.0, [&] { return goal->entries > 0; });
  EXPECT_TRUE(reached) << scene.walk.activity();
  EXPECT_GE(scene.walk.sidesteps(), 1);
}

TEST(AutoWalkerTest, FacesAPointWithLookAndTilt) {
  WalkScene scene;
  scene.world.Step(DriveScene::kFrame);
  const glm::vec3 point(5, 0, 5);  // ahead to the right and below the eyes
  bool faced = false;
  for (int i = 0; i < 120 && !faced; ++i) {
    faced = scene.walk.Face(*scene.walker, point, true, 2.0f, DriveScene::kFrame);
    scene.world.Step(DriveScene::kFrame);
  }
  EXPECT_TRUE(faced);
  EXPECT_NEAR(scene.look->lookAngle(), 45.0f, 3.0f);
  EXPECT_GT(scene.look->tiltAngle(), 0.0f);  // looks down
}

}  // namespace
}  // namespace game::autotest
