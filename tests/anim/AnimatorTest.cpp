// Animator: states by name, bool and trigger parameters, transitions, events at state times,
// override sets, restart on reactivation, root motion, transform curves and layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so summed times are exact

// The trailing 1 puts Spray and Idle Upper on a second layer, which plays alongside layer 0. An
// empty source name makes a transition apply from any state; the exit transition leaves Hit when
// its 0.25 s are over.
std::shared_ptr<AnimatorController> RobotController() {
  auto c = std::make_shared<AnimatorController>("Robot");
  c->AddState("Idle", 1.0f, true)
      .AddState("Run", 0.5f, true)
      .AddState("Hit", 0.25f)
      .AddState("Death", 2.0f)
      .AddState("Transform", 3.0f)
      .AddState("Spray", 1.0f, true, 1)
      .AddState("Idle Upper", 1.0f, true, 1)
      .AddBool("isRunning")
      .AddBool("isDead")
      .AddTrigger("GetHit")
      .AddBoolTransition("Idle", "Run", "isRunning", true)
      .AddBoolTransition("Run", "Idle", "isRunning", false)
      .AddBoolTransition("", "Death", "isDead", true)
      .AddTriggerTransition("", "Hit", "GetHit")
      .AddExitTransition("Hit", "Idle");
  // Spray was added first on layer 1, so that layer's default is named explicitly; Idle needs no
  // such call on layer 0.
  c->SetDefaultState("Idle Upper");
  return c;
}

// Each test gets a fresh world with one animated object. SetUp assigns the controller, so a test
// that needs another one replaces it before playing.
struct AnimatorTest : ::testing::Test {
  World world;
  GameObject* robot = world.CreateObject("Robot");
  Animator* anim = robot->AddComponent<Animator>();
  void SetUp() override { anim->SetController(RobotController()); }
  void Run(double seconds) { world.RunFor(seconds, kFrame); }
};

TEST_F(AnimatorTest, StartsInDefaultStatesAndPlaysStatesByName) {
  EXPECT_EQ(anim->currentStateName(0), "Idle");
  EXPECT_EQ(anim->currentStateName(1), "Idle Upper");
  EXPECT_EQ(anim->currentStateName(2), "");

  EXPECT_TRUE(anim->Play("Death"));
  EXPECT_TRUE(anim->IsInState("Death"));
  Run(0.5);
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);

  // Playing the current state again keeps its time; an explicit time restarts it there.
  anim->Play("Death");
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
  anim->Play("Death", 0.0f);
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
  // The second argument is a normalized time, not seconds: 0.75 of 2 s gives a state time of 1.5
  // s.
  anim->Play("Death", 0.75f);
  EXPECT_FLOAT_EQ(anim->stateTime(), 1.5f);

  // A state on another layer leaves layer 0 alone.
  anim->Play("Spray");
  EXPECT_EQ(anim->currentStateName(1), "Spray");
  EXPECT_EQ(anim->currentStateName(0), "Death");
}

TEST_F(AnimatorTest, NonLoopingStateHoldsAtItsEndAndLoopingStateWraps) {
  anim->Play("Death");
  // Death lasts 2 s and has no exit transition, so the extra second leaves it at its end.
  Run(3.0);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
  EXPECT_TRUE(anim->IsInState("Death"));

  anim->SetBool("isRunning", true);  // else Run goes straight back to Idle
  anim->Play("Run");
  Run(1.25);  // 2.5 loops of 0.5 s
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_EQ(anim->loopCount(), 2);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
}

// Play returns false and logs a warning in three cases: an unknown state, an inactive object and
// an animator without a controller. The expected texts name the object, so rewording a message
// breaks this test.
TEST_F(AnimatorTest, UnknownStateOrInactiveAnimatorWarnsAndChangesNothing) {
  LogCapture cap;
  EXPECT_FALSE(anim->Play("Fly"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Animator on Robot: state \"Fly\" does not exist"));
  EXPECT_EQ(anim->currentStateName(), "Idle");

  robot->SetActive(false);
  EXPECT_FALSE(anim->Play("Run"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Animator on Robot is not active: Play(\"Run\") ignored"));

  Animator* bare = world.CreateObject("Bare")->AddComponent<Animator>();
  EXPECT_FALSE(bare->Play("Idle"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Animator on Bare has no controller: Play(\"Idle\") ignored"));
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
  anim->SetBool("isRunning", true);
  EXPECT_TRUE(anim->GetBool("isRunning"));
  EXPECT_EQ(anim->currentStateName(), "Idle");  // transitions are taken when the animator advances
  Run(kFrame);
  EXPECT_EQ(anim->currentStateName(), "Run");
  anim->SetBool("isRunning", false);
  Run(kFrame);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetBool("isDead", true);
  Run(kFrame);
  EXPECT_EQ(anim->currentStateName(), "Death");
  Run(1.0);  // an any-state transition does not re-enter its own target
  EXPECT_EQ(anim->currentStateName(), "Death");
  // The frame that takes the transition also advances the new state, hence one kFrame on top of
  // the second run afterwards.
  EXPECT_FLOAT_EQ(anim->stateTime(), static_cast<float>(1.0 + kFrame));
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndExitTimeReturns) {
  anim->SetTrigger("GetHit");
  EXPECT_TRUE(anim->GetTrigger("GetHit"));
  Run(kFrame);
  EXPECT_EQ(anim->currentStateName(), "Hit");
  EXPECT_FALSE(anim->GetTrigger("GetHit"));
  // Hit already holds one frame of time here, so 0.25 s more carries it past its end and the exit
  // transition returns to Idle.
  Run(0.25);
  EXPECT_EQ(anim->currentStateName(), "Idle");

  // A trigger reset before the animator advances has no effect: the transition to Hit is not
  // taken.
  anim->SetTrigger("GetHit");
  anim->ResetTrigger("GetHit");
  Run(kFrame);
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersWarn) {
  LogCapture cap;
  anim->SetBool("isFlying", true);
  // isRunning is declared as a bool and GetHit as a trigger; setting either as the other kind is
  // reported like a name that does not exist.
  anim->SetTrigger("isRunning");
  anim->SetBool("GetHit", true);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Animator on Robot: bool parameter \"isFlying\" does not exist"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Animator on Robot: trigger parameter \"isRunning\" does not exist"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Animator on Robot: bool parameter \"GetHit\" does not exist"));
  EXPECT_FALSE(anim->GetBool("isFlying"));
  EXPECT_FALSE(anim->GetTrigger("isRunning"));
}

TEST_F(AnimatorTest, EndOfStateEventCallsItsBoundOperationOnce) {
  int calls = 0;
  double calledAt = -1;
  anim->AddEndEvent("Transform", [&] {
    ++calls;
    calledAt = world.time().time;
  });
  anim->Play("Transform");
  // Stops one frame short of the 3 s end, so the next frame must raise the event; the exact kFrame
  // lets the time be compared with 3.0.
  Run(3.0 - kFrame);
  EXPECT_EQ(calls, 0);
  Run(kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(calledAt, 3.0);
  Run(2.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, EventsInLoopingStateFireEveryCycleAndStopWithGameTime) {
  std::vector<double> at;
  anim->AddEvent("Idle", 0.25f, [&] { at.push_back(world.time().time); });
  Run(2.5);
  EXPECT_EQ(at, (std::vector<double>{0.25, 1.25, 2.25}));

  world.time().timeScale = 0.0f;
  Run(1.0);
  EXPECT_EQ(at.size(), 3u);
  // At scale 0 the state stands at 0.5 s of its cycle. Unscaled time moves it on by 1 s, past the
  // next 0.25 mark, which adds one call.
  anim->updateMode = Animator::UpdateMode::UnscaledTime;
  Run(1.0);
  EXPECT_EQ(at.size(), 4u);
}

TEST_F(AnimatorTest, EventMayPlayAnotherStateOfTheSameAnimator) {
  int later = 0;
  anim->AddEndEvent("Hit", [&] { anim->Play("Death"); });
  anim->AddEndEvent("Hit", [&] { ++later; });  // skipped: the state changed under it
  anim->Play("Hit");
  // Hit ends after 0.25 s, where its exit transition to Idle is due as well; the state played by
  // the event wins.
  Run(0.5);
  EXPECT_EQ(anim->currentStateName(), "Death");
  EXPECT_EQ(later, 0);
}

TEST_F(AnimatorTest, ReactivatedObjectRestartsInDefaultStateAndRaisesTheEndEventAgain) {
  auto c = std::make_shared<AnimatorController>("Transformer");
  c->AddState("Transform", 3.0f).AddBool("flag");
  anim->SetController(c);
  int ends = 0;
  anim->AddEndEvent("Transform", [&] { ++ends; });
  anim->SetBool("flag", true);
  Run(3.0);
  EXPECT_EQ(ends, 1);

  robot->SetActive(false);
  robot->SetActive(true);
  EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
  EXPECT_FALSE(anim->GetBool("flag"));
  // 2 s fall short of the 3 s state; an end event here would mean that time from the first play
  // was kept.
  Run(2.0);
  EXPECT_EQ(ends, 1);
  Run(1.0);
  EXPECT_EQ(ends, 2);

  // keepStateOnDisable carries the state over instead.
  anim->keepStateOnDisable = true;
  anim->SetBool("flag", true);
  robot->SetActive(false);
  robot->SetActive(true);
  // The second play had reached its end, so the kept state is still at 1.
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
  EXPECT_TRUE(anim->GetBool("flag"));
}

TEST_F(AnimatorTest, OverrideSetReplacesTheControllerAndItsClipLengths) {
  auto dance = std::make_shared<AnimatorController>("Dance");
  dance->AddState("Wave", 1.0f);
  auto slowWave = std::make_shared<AnimatorOverrideController>("SlowWave", dance);
  // The override changes the clip length of Wave from 1 s to 4 s and leaves the base controller's
  // own clip alone; the times below show that progress and the end event follow the new length.
  slowWave->Override("Wave", 4.0f);

  int ends = 0;
  anim->AddEndEvent("Wave", [&] { ++ends; });
  anim->SetOverrideController(slowWave);
  EXPECT_EQ(anim->controller(), dance);
  EXPECT_EQ(anim->overrideController(), slowWave);
  EXPECT_EQ(anim->currentStateName(), "Wave");
  EXPECT_FLOAT_EQ(anim->currentClip()->length, 4.0f);

  Run(2.0);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
  EXPECT_EQ(ends, 0);
  Run(2.0);
  EXPECT_EQ(ends, 1);

  // Without a base the override keeps the current controller; removing it restores the clip.
  auto quick = std::make_shared<AnimatorOverrideController>();
  quick->Override("Wave", 0.5f);
  anim->SetOverrideController(quick);
  EXPECT_EQ(anim->controller(), dance);
  EXPECT_FLOAT_EQ(anim->currentClip()->length, 0.5f);
  anim->SetOverrideController(nullptr);
  EXPECT_FLOAT_EQ(anim->currentClip()->length, 1.0f);
}

TEST_F(AnimatorTest, RootMotionMovesAlongTheObjectsAxesOnlyWhenSwitchedOn) {
  auto clip = std::make_shared<AnimationClip>("Running", 1.0f, true);
  clip->rootVelocity = {0.0f, 0.0f, 2.0f};
  auto c = std::make_shared<AnimatorController>("Hostage");
  c->AddState("Running", clip);
  anim->SetController(c);
  robot->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +X

  Run(1.0);
  EXPECT_NEAR(glm::length(robot->transform().position()), 0.0f, 1e-6f);
  anim->applyRootMotion = true;
  // 1.5 s at 2 m/s gives 3 m, along world X because of the 90 degree yaw. The first second, run
  // with root motion off, adds nothing.
  Run(1.5);
  const glm::vec3 p = robot->transform().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, CurvesPoseTheObjectAndItsDescendants) {
  GameObject* hinge = world.CreateObject("Hinge", robot);
  auto clip = std::make_shared<AnimationClip>("Open", 1.0f);
  // Paths are relative to the animator's object, and an empty path is that object itself. Halfway
  // through, the hinge stands at 45 of 90 degrees while the position has reached its last key.
  clip->AddKey("Hinge", AnimationClip::Property::Rotation, 0.0f, {0, 0, 0})
      .AddKey("Hinge", AnimationClip::Property::Rotation, 1.0f, {0, 90, 0})
      .AddKey("", AnimationClip::Property::Position, 0.0f, {0, 0, 0})
      .AddKey("", AnimationClip::Property::Position, 0.5f, {0, 2, 0});
  auto c = std::make_shared<AnimatorController>("Door");
  c->AddState("Closed", 0.0f).AddState("Open", clip);
  anim->SetController(c);
  anim->Play("Open");
  Run(0.5);
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(robot->transform().localPosition().y, 2.0f, 1e-5f);
  Run(1.0);
  EXPECT_NEAR(hinge->transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(AnimatorTest, CurveOnMissingObjectLogsOnce) {
  auto clip = std::make_shared<AnimationClip>("Broken", 1.0f, true);
  clip->AddKey("Nope", AnimationClip::Property::Scale, 0.0f, {2, 2, 2});
  auto c = std::make_shared<AnimatorController>("Broken");
  c->AddState("Broken", clip);
  anim->SetController(c);
  // The clip plays for 32 frames of 1/64 s, yet the missing object may be logged just once.
  LogCapture cap;
  Run(0.5);
  EXPECT_EQ(cap.Count(LogLevel::Error, "Animator on Robot: clip \"Broken\" animates an object that does not exist"), 1);
}

TEST(AnimationClipTest, SampleInterpolatesBetweenKeysAndHoldsOutside) {
  AnimationClip clip("c", 2.0f);
  // The key for time 1 is added before the one for time 0, so the clip has to order its keys by
  // time for the samples to come out right.
  clip.AddKey("", AnimationClip::Property::Position, 1.0f, {10, 0, 0})
      .AddKey("", AnimationClip::Property::Position, 0.0f, {0, 0, 0})
      .AddKey("", AnimationClip::Property::Position, 2.0f, {10, 4, 0});
  const auto& keys = clip.tracks.at(0).keys;
  struct Case {
    float t;
    glm::vec3 expected;
  };
  // Times before the first key and after the last one take that key's value; 0.5 lies halfway from
  // 0 to 10 in x and 1.5 halfway from 0 to 4 in y.
  for (const Case& c : {Case{-1, {0, 0, 0}}, Case{0.5f, {5, 0, 0}}, Case{1.5f, {10, 2, 0}}, Case{3, {10, 4, 0}}}) {
    const glm::vec3 v = AnimationClip::Sample(keys, c.t);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.t;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.t;
  }
  // An empty key list gives a zero vector.
  EXPECT_EQ(AnimationClip::Sample({}, 1.0f), glm::vec3(0.0f));
}

}  // namespace
}  // namespace fr
