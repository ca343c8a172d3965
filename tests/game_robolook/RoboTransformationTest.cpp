// The six transformation objects as shipped: each plays when activated, moves its pieces from one
// form to the other over about two seconds, raises its end event exactly once per activation
// (again after a reactivation), holds while the game is frozen, and its end event reaches what
// the scene binds to it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneFile.h"
#include "game/GameTypes.h"
#include "game/world/robo/RoboTransformation.h"
#include "game/world/robo/RobotRig.h"

namespace game {
namespace {

struct Form {
  const char* prefab;
  bool toRobot;
};
const Form kForms[] = {{"FireTruckToRobo", true},  {"RCTruckToRobo", true},   {"SportsCarToRobo", true},
                       {"RoboToFireTruck", false}, {"RoboToRCTruck", false}, {"RoboToSportsCar", false}};

class RoboTransformationTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGameTypes(); }
  fr::GameObject* Make(const std::string& name) {
    fr::GameObject* o = fr::Prefabs::Instantiate(world, "prefabs/robo/" + name + ".json");
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  // The robot's head: up on the shoulders in the robot form, shrunk into the vehicle otherwise.
  float HeadHeight(fr::GameObject* o) {
    fr::Transform* head = o->transform().Find("Head");
    EXPECT_NE(head, nullptr);
    return head ? head->position().y : -1.0f;
  }
  fr::World world;
  fr::LogCapture log;
};

TEST_F(RoboTransformationTest, EachFormPlaysOnActivationAndEndsOncePerActivation) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.prefab);
    fr::GameObject* o = Make(f.prefab);
    ASSERT_NE(o, nullptr);
    auto* t = o->GetComponent<RoboTransformation>();
    ASSERT_NE(t, nullptr);
    int ends = 0, starts = 0;
    t->OnTransformEnd.AddListener([&] { ++ends; });
    t->OnTransformStart.AddListener([&] { ++starts; });
    for (int activation = 1; activation <= 2; ++activation) {
      SCOPED_TRACE(activation);
      if (activation == 2) {
        o->SetActive(false);
        o->SetActive(true);
        EXPECT_EQ(starts, 1) << "the reactivation started it again";
      }
      EXPECT_FLOAT_EQ(t->progress, f.toRobot ? 0.0f : 1.0f) << "starts from the first form";
      world.RunFor(1.0);
      EXPECT_TRUE(t->playing);
      EXPECT_EQ(ends, activation - 1) << "still folding after one second";
      EXPECT_GT(t->progress, 0.1f);
      EXPECT_LT(t->progress, 0.9f);
      world.RunFor(1.2);
      EXPECT_EQ(ends, activation) << "ended after about two seconds";
      EXPECT_FALSE(t->playing);
      world.RunFor(3.0);
      EXPECT_EQ(ends, activation) << "and only once";
      EXPECT_FLOAT_EQ(t->progress, f.toRobot ? 1.0f : 0.0f);
      if (f.toRobot)
        EXPECT_GT(HeadHeight(o), 4.0f);
      else
        EXPECT_LT(HeadHeight(o), 2.0f);
    }
    o->SetActive(false);
  }
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
}

TEST_F(RoboTransformationTest, AFrozenGameHoldsThePoseAndNeverEnds) {
  fr::GameObject* o = Make("FireTruckToRobo");
  auto* t = o->GetComponent<RoboTransformation>();
  int ends = 0;
  t->OnTransformEnd.AddListener([&] { ++ends; });
  world.RunFor(0.8);
  const float held = t->progress;
  world.time().timeScale = 0.0f;
  world.RunFor(5.0);
  EXPECT_FLOAT_EQ(t->progress, held);
  EXPECT_EQ(ends, 0);
  world.time().timeScale = 1.0f;
  world.RunFor(2.0);
  EXPECT_EQ(ends, 1);
}

TEST_F(RoboTransformationTest, TheSceneBindsTheEndEventToItsHandOver) {
  // A scene places a form and binds its end to an operation of another object, as the mission
  // binds it to the hand-over of control.
  const auto roots = fr::SceneFile::LoadText(world, R"({"objects": [
    {"id": "robot", "prefab": "prefabs/robo/RobotLook.json"},
    {"id": "form", "prefab": "prefabs/robo/RoboToRCTruck.json", "active": false,
     "overrides": {"": {"components": {"RoboTransformation": {
       "OnTransformEnd": [{"target": "#robot", "call": "PlayDeath", "component": "RobotRig"}]}}}}}
  ]})");
  ASSERT_EQ(roots.size(), 2u);
  auto* rig = roots[0]->GetComponent<RobotRig>();
  world.RunFor(3.0);
  EXPECT_FALSE(rig->isDead) << "an inactive form does not play";
  roots[1]->SetActive(true);
  world.RunFor(1.0);
  EXPECT_FALSE(rig->isDead);
  world.RunFor(1.5);
  EXPECT_TRUE(rig->isDead);
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty()) << log.Texts(fr::LogLevel::Error).front();
}

}  // namespace
}  // namespace game
