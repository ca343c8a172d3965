// The figures' animation: LocomotionAnimation picks the gait from how fast the figure moves, and
// every state of the "Person" machine moves the bones of the shipped figures (no track misses a
// bone, the limbs really swing).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "game/GameTypes.h"
#include "game/core/Constants.h"
#include "game/world/LocomotionAnimation.h"

namespace game {
namespace {

class CrewAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterGameTypes(); }
  // A figure of the prefab under an object with the "Person" animator and the gait picker.
  fr::GameObject* Figure(const char* prefab) {
    fr::GameObject* o = world.CreateObject("Figure");
    fr::GameObject* rig = fr::Prefabs::Instantiate(world, prefab, o);
    EXPECT_NE(rig, nullptr) << prefab;
    auto* animator = o->AddComponent<fr::Animator>();
    animator->SetController(fr::AnimatorControllerLibrary::Shared().Find("Person"));
    EXPECT_NE(animator->controller(), nullptr);
    o->AddComponent<LocomotionAnimation>();
    return o;
  }
  // Moves the figure along +Z at `speed` m/s for `seconds` of 60 Hz frames.
  void Walk(fr::GameObject* o, float speed, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) {
      o->transform().SetPosition(o->transform().position() + glm::vec3(0, 0, speed / 60.0f));
      world.RunFor(1.0 / 60.0);
    }
  }
  fr::Transform* Bone(fr::GameObject* o, const std::string& path) {
    fr::Transform* t = &o->transform();
    size_t start = 0;
    while (t && start <= path.size()) {
      const size_t end = path.find('/', start);
      const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      fr::Transform* next = nullptr;
      for (fr::Transform* c : t->children())
        if (c->gameObject().name == name) next = c;
      t = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return t;
  }
  fr::World world;
};

TEST_F(CrewAnimationTest, TheGaitFollowsTheGroundSpeedAndTheCarryingFlag) {
  fr::GameObject* o = Figure("prefabs/people/Civilian.json");
  auto* animator = o->GetComponent<fr::Animator>();
  auto* gait = o->GetComponent<LocomotionAnimation>();
  struct Case {
    float speed;
    bool carrying;
    const char* state;
  };
  const Case cases[] = {{0.0f, false, "Idle"}, {2.0f, false, "Walk"}, {7.0f, false, "Run"},
                        {2.0f, true, "Carry"},  {7.0f, true, "Carry"},  {0.1f, true, "Idle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.speed << " m/s, carrying " << c.carrying);
    gait->carrying = c.carrying;
    Walk(o, c.speed, 0.6);
    EXPECT_EQ(animator->currentStateName(0), c.state);
    EXPECT_NEAR(gait->groundSpeed, c.speed, 0.05f + c.speed * 0.02f);
  }
  // A frozen game (time scale 0) keeps the state, however far the figure is put.
  world.time().timeScale = 0.0f;
  Walk(o, 7.0f, 0.6);
  EXPECT_EQ(animator->currentStateName(0), "Idle");
}

TEST_F(CrewAnimationTest, EveryStateMovesTheBonesOfTheShippedFiguresWithoutMissingOne) {
  for (const char* prefab : {"prefabs/people/FireFighter.json", "prefabs/people/Civilian.json"}) {
    SCOPED_TRACE(prefab);
    fr::LogCapture cap;
    fr::GameObject* o = Figure(prefab);
    auto* animator = o->GetComponent<fr::Animator>();
    o->GetComponent<LocomotionAnimation>()->SetEnabled(false);
    fr::Transform* legL = Bone(o, "Rig/LegL");
    fr::Transform* armR = Bone(o, "Rig/Hips/Torso/ArmR");
    ASSERT_TRUE(legL && armR);
    // Locomotion swings the legs; the arms' work brings the right hand forward.
    for (const char* state : {"Walk", "Run", "Carry"}) {
      ASSERT_TRUE(animator->Play(state, 0.0f)) << state;
      animator->Advance(0.0);
      const float start = glm::eulerAngles(legL->localRotation()).x;
      animator->Advance(animator->currentClip(0)->length * 0.5);
      const float half = glm::eulerAngles(legL->localRotation()).x;
      EXPECT_GT(std::fabs(glm::degrees(half - start)), 20.0f) << state;
    }
    for (const char* state : {Constants::FighterSprayAnimation, Constants::AxeAnimation, Constants::PickUpperAnimation}) {
      ASSERT_TRUE(animator->Play("Idle", 0.0f));
      ASSERT_TRUE(animator->Play(state, 0.0f)) << state;
      // Late in the move: the axe is down, the picked thing held, the nozzle aimed.
      animator->Advance(animator->currentClip(1)->length * 0.85);
      const glm::vec3 hand = armR->TransformPoint(glm::vec3(0, -0.6f, 0)) - armR->position();
      EXPECT_GT(hand.z, 0.2f) << state << ": the right hand is ahead of the shoulder";
    }
    for (const auto& w : cap.Texts(fr::LogLevel::Warning)) ADD_FAILURE() << w;
  }
}

// A freed hostage plays "Running" with root motion: the run carries it away along its facing,
// and without root motion it runs on the spot.
TEST_F(CrewAnimationTest, AHostageRunningWithRootMotionRunsOffAlongItsFacing) {
  for (bool rootMotion : {true, false}) {
    fr::GameObject* o = Figure("prefabs/people/Civilian.json");
    o->GetComponent<LocomotionAnimation>()->SetEnabled(false);
    o->transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));  // facing +X
    auto* animator = o->GetComponent<fr::Animator>();
    animator->applyRootMotion = rootMotion;
    ASSERT_TRUE(animator->Play(Constants::RunningAnimation, 0.0f));
    world.RunFor(2.0, 1.0 / 60.0);
    const glm::vec3 at = o->transform().position();
    if (rootMotion) {
      EXPECT_NEAR(at.x, 7.0f, 0.2f) << "3.5 m/s for 2 s along its facing";
      EXPECT_NEAR(at.z, 0.0f, 0.01f);
    } else {
      EXPECT_NEAR(glm::length(at), 0.0f, 1e-4f);
    }
    world.Destroy(o);
    world.RunFrames(1);
  }
}

TEST_F(CrewAnimationTest, ADoorSwingsItsLeafOpenAndShutAgain) {
  fr::GameObject* door = world.CreateObject("Door");
  fr::GameObject* leaf = world.CreateObject("Leaf");
  leaf->transform().SetParent(&door->transform(), false);
  auto* animator = door->AddComponent<fr::Animator>();
  animator->SetController(fr::AnimatorControllerLibrary::Shared().Find("Door"));
  ASSERT_NE(animator->controller(), nullptr);
  const struct {
    const char* state;
    float yaw;
  } steps[] = {{"Closed", 0.0f}, {Constants::OpenDoorAnimation, -100.0f}, {Constants::CloseDoorAnimation, 0.0f}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.state);
    ASSERT_TRUE(animator->Play(step.state, 0.0f));
    world.RunFor(1.0);
    // The leaf's facing, turned by the swing about the hinge's vertical axis.
    const glm::vec3 facing = leaf->transform().localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, std::sin(glm::radians(step.yaw)), 0.01f);
    EXPECT_NEAR(facing.z, std::cos(glm::radians(step.yaw)), 0.01f);
  }
}

}  // namespace
}  // namespace game
