// The walking robot's rig on the shipped model: the legs step in time with the ground covered and
// settle when it stops, the nozzle arm and the shoulder cannon point at the aim point, a hit
// flinches the torso, and death topples the robot until it is revived.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "game/GameTypes.h"
#include "game/world/robo/RobotRig.h"

namespace game {
namespace {

class RobotRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    robot = fr::Prefabs::Instantiate(world, "prefabs/robo/RobotLook.json");
    ASSERT_NE(robot, nullptr);
    rig = robot->GetComponent<RobotRig>();
    ASSERT_NE(rig, nullptr);
  }
  fr::Transform& Bone(const char* path) {
    fr::Transform* t = robot->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? *t : robot->transform();
  }
  // The pitch (degrees about X, -180..180) of a bone's local rotation.
  float Pitch(const char* path) {
    const float x = Bone(path).localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  }
  // Moves the robot along +Z at `speed` m/s in 60 Hz frames; returns the largest hip swing seen.
  float Walk(float speed, double seconds) {
    float widest = 0.0f;
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) {
      robot->transform().SetPosition(robot->transform().position() + glm::vec3(0, 0, speed / 60.0f));
      world.RunFor(1.0 / 60.0);
      widest = std::max(widest, std::abs(Pitch("Rig/Hips/LegL")));
    }
    return widest;
  }
  fr::World world;
  fr::LogCapture log;
  fr::GameObject* robot = nullptr;
  RobotRig* rig = nullptr;
};

TEST_F(RobotRigTest, TheLegsStepWithTheGroundSpeedAndStandStillAtRest) {
  struct Case {
    float speed;
    const char* gait;
    float minSwing, maxSwing;  // degrees of hip swing over the last second
  };
  const Case cases[] = {{0.0f, "Idle", 0.0f, 0.5f}, {0.2f, "Idle", 0.0f, 0.5f}, {2.0f, "Walk", 20.0f, 34.0f},
                        {9.0f, "Run", 36.0f, 45.0f}, {0.0f, "Idle", 0.0f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.speed << " m/s");
    Walk(c.speed, 1.5);
    const float swing = Walk(c.speed, 1.0);
    EXPECT_EQ(rig->gait, c.gait);
    EXPECT_GE(swing, c.minSwing);
    EXPECT_LE(swing, c.maxSwing);
  }
  // Standing: the legs are together under the hips and the knees straight.
  for (const char* bone : {"Rig/Hips/LegL", "Rig/Hips/LegR", "Rig/Hips/LegL/ShinL", "Rig/Hips/LegR/ShinR"})
    EXPECT_NEAR(Pitch(bone), 0.0f, 0.5f) << bone;
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
}

TEST_F(RobotRigTest, TheStrideKeepsPaceWithTheGroundAndTheLegsAlternate) {
  // At full running pace a stride cycle covers runStrideLength (4.6 m): 9.2 m/s for one second
  // brings the cycle back where it was, half a second half-way round.
  Walk(9.2f, 1.0);
  const float start = rig->phase;
  Walk(9.2f, 0.5);
  EXPECT_NEAR(std::fmod(rig->phase - start + 1.0f, 1.0f), 0.0f, 0.02f);
  Walk(9.2f, 0.25);
  EXPECT_NEAR(std::fmod(rig->phase - start + 1.0f, 1.0f), 0.5f, 0.02f);
  // Walking steps are shorter than running ones and no shorter than strideLength: 8 m at 2 m/s
  // take between 8 / 4.6 and 8 / 3.2 cycles.
  Walk(2.0f, 1.0);
  float cycles = 0.0f;
  for (int i = 0; i < 240; ++i) {
    const float before = rig->phase;
    Walk(2.0f, 1.0 / 60.0);
    cycles += std::fmod(rig->phase - before + 1.0f, 1.0f);
  }
  EXPECT_GT(cycles, 8.0f / 4.6f);
  EXPECT_LT(cycles, 8.0f / 3.2f);
  // Whenever a leg is swung out, the other points the opposite way.
  int swung = 0, opposite = 0;
  for (int i = 0; i < 60; ++i) {
    Walk(2.0f, 1.0 / 60.0);
    const float l = Pitch("Rig/Hips/LegL"), r = Pitch("Rig/Hips/LegR");
    if (std::abs(l) < 5.0f) continue;
    ++swung;
    opposite += (l > 0) != (r > 0) ? 1 : 0;
  }
  EXPECT_GT(swung, 20);
  EXPECT_EQ(opposite, swung);
}

TEST_F(RobotRigTest, TheNozzleArmAndTheCannonPointAtTheAimPoint) {
  fr::GameObject* target = world.CreateObject("Target");
  const glm::vec3 aims[] = {{8, 3, 20}, {-10, 6, 12}, {0, 1, 30}};
  rig->AimTarget = target;
  for (const glm::vec3& at : aims) {
    SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y << ", " << at.z);
    target->transform().SetPosition(at);
    Walk(0.0f, 1.0);
    fr::Transform& arm = Bone("Rig/Hips/Torso/ArmR");
    const glm::vec3 armDir = arm.TransformDirection({0, -1, 0});
    EXPECT_GT(glm::dot(glm::normalize(armDir), glm::normalize(at - arm.position())), 0.99f);
    fr::Transform& cannon = Bone("Rig/Hips/Torso/Cannon");
    EXPECT_GT(glm::dot(glm::normalize(cannon.TransformDirection({0, 0, 1})), glm::normalize(at - cannon.position())), 0.99f);
  }
  // Lowered, the arm hangs again.
  rig->SetAiming(false);
  Walk(0.0f, 1.0);
  EXPECT_LT(Bone("Rig/Hips/Torso/ArmR").TransformDirection({0, -1, 0}).y, -0.95f);
}

TEST_F(RobotRigTest, AHitFlinchesTheTorsoAndDeathTopplesTheRobotUntilRevived) {
  Walk(0.0f, 0.5);
  const float upright = Pitch("Rig/Hips/Torso");
  rig->PlayHit();
  Walk(0.0f, 0.2);
  EXPECT_LT(Pitch("Rig/Hips/Torso"), upright - 10.0f) << "the torso leans back";
  Walk(0.0f, 0.5);
  EXPECT_NEAR(Pitch("Rig/Hips/Torso"), upright, 1.0f) << "and recovers";

  rig->PlayDeath();
  Walk(2.0f, 2.0);  // a dead robot pushed along does not walk
  EXPECT_TRUE(rig->isDead);
  EXPECT_EQ(rig->gait, "Dead");
  const glm::vec3 up = Bone("Rig").TransformDirection({0, 1, 0});
  EXPECT_LT(up.y, 0.2f) << "lying down";
  EXPECT_LT(up.z, -0.9f) << "on its back";
  rig->PlayHit();
  Walk(0.0f, 0.2);
  EXPECT_LT(Bone("Rig").TransformDirection({0, 1, 0}).y, 0.2f) << "a hit does not raise the dead";

  rig->Revive();
  Walk(0.0f, 0.5);
  EXPECT_FALSE(rig->isDead);
  EXPECT_GT(Bone("Rig").TransformDirection({0, 1, 0}).y, 0.99f);
}

// The mission drives the robot through its animator's state names and the hit trigger.
TEST_F(RobotRigTest, TheAnimatorsStatesAndHitTriggerReachTheRig) {
  auto* animator = robot->GetComponent<fr::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  Walk(0.0f, 0.5);
  const float upright = Pitch("Rig/Hips/Torso");
  animator->SetTrigger("GetHit");
  Walk(0.0f, 0.2);
  EXPECT_LT(Pitch("Rig/Hips/Torso"), upright - 10.0f) << "flinched";
  EXPECT_FALSE(animator->GetTrigger("GetHit")) << "the trigger is used up";

  ASSERT_TRUE(animator->Play("Pick Upper"));
  Walk(0.0f, 0.3);
  for (const char* arm : {"Rig/Hips/Torso/ArmL", "Rig/Hips/Torso/ArmR"}) {
    const glm::vec3 d = Bone(arm).TransformDirection({0, -1, 0});
    EXPECT_GT(d.z, 0.8f) << arm << " reaches forward to carry";
  }
  ASSERT_TRUE(animator->Play("Stop Upper"));
  Walk(0.0f, 0.6);
  EXPECT_TRUE(animator->IsInState("Idle Upper", 1));

  ASSERT_TRUE(animator->Play("Death"));
  Walk(0.0f, 2.0);
  EXPECT_TRUE(rig->isDead);
  EXPECT_LT(Bone("Rig").TransformDirection({0, 1, 0}).y, 0.2f);
  rig->Revive();
  EXPECT_FALSE(animator->IsInState("Death")) << "revived, the animator leaves its death state";
}

}  // namespace
}  // namespace game
