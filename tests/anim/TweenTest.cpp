// Tweens: easing values, timing in game and unscaled time, chained steps with carried-over time,
// completion callbacks, kill, and targets destroyed in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Moves an object or a plain float with tweens in a real World, runs it for a set time and checks
// position, callbacks and tween state at chosen moments. The easing function is tested on its own
// first; most fixture tests then rely on the default linear ease, where half the duration means
// half the distance. Tweens start without a play call and advance as the world runs. Durations are
// multiples of the 1/64 s frame, so steps end exactly on a frame unless a test picks longer frames
// to create leftover time.
constexpr double kFrame = 1.0 / 64.0;

TEST(EaseTest, ValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Inputs outside 0..1 give the end values: Linear at -1 is 0 and OutBack at 2 is 1, so t is
  // clamped. InBack mirrors OutBack, hence 1 - 1.0876975 = -0.0876975 at the middle.
  const Case cases[] = {
      {Ease::Linear, 0.0f, 0.0f},       {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 1.0f, 1.0f},
      {Ease::OutBack, 0.0f, 0.0f},      {Ease::OutBack, 0.25f, 0.8174097f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBack, 1.0f, 1.0f},      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
      {Ease::Linear, -1.0f, 0.0f},      {Ease::OutBack, 2.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackOutOvershootsByTenPercent) {
  float peak = 0.0f;
  // The peak lies between the points checked above, so it is searched for in steps of 0.0001.
  for (int i = 0; i <= 10000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, static_cast<float>(i) / 10000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-4f);
}

struct TweenTest : ::testing::Test {
  World world;
  // The tests count on the coin starting at the origin; the expected positions are fractions of
  // the way from there.
  GameObject* coin = world.CreateObject("Coin");
  void Run(double seconds) { world.RunFor(seconds, kFrame); }
  float X() const { return coin->transform().position().x; }
};

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeScaleIsZeroScaledOneWaits) {
  world.time().timeScale = 0.0f;
  GameObject* other = world.CreateObject("Other");
  int done = 0;
  Tween unscaled = Tweens::Move(coin->transform(), {10, 0, 0}, 0.5).SetUnscaled().OnComplete([&] { ++done; });
  // Same move and duration as the unscaled tween, so the time source alone explains why this one
  // stays at 0 and active.
  Tween scaled = Tweens::Move(other->transform(), {10, 0, 0}, 0.5);
  Run(0.25);
  EXPECT_NEAR(X(), 5.0f, 1e-5f);
  EXPECT_TRUE(unscaled.IsPlaying());
  Run(0.25);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(unscaled.IsComplete());
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_FLOAT_EQ(other->transform().position().x, 0.0f);
  EXPECT_TRUE(scaled.IsActive());
  // A second past the end shows that the completion callback does not run again.
  Run(1.0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ScaledTweenFollowsTheTimeScale) {
  world.time().timeScale = 0.5f;
  bool done = false;
  Tweens::Move(coin->transform(), {8, 0, 0}, 0.5).OnComplete([&] { done = true; });
  // 0.5 s at scale 0.5 is 0.25 s of game time, half of the tween: x = 8 * 0.5 = 4.
  Run(0.5);
  EXPECT_NEAR(X(), 4.0f, 1e-5f);
  EXPECT_FALSE(done);
  Run(0.5);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(X(), 8.0f);
}

TEST_F(TweenTest, BackOutMoveOvershootsThenSettles) {
  Tweens::Move(coin->transform(), {10, 0, 0}, 1.0).SetEase(Ease::OutBack);
  Run(0.5);
  // OutBack at 0.5 is 1.0876975, so x passes the target of 10 before it comes back to it.
  EXPECT_NEAR(X(), 10.876975f, 1e-4f);
  Run(0.5);
  EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  Tweens::Move(coin->transform(), {4, 0, 0}, 0.5).SetDelay(0.25);
  Run(0.125);
  coin->transform().SetPosition({2, 0, 0});  // moved before the tween starts
  // The tween starts at 0.25 s from x = 2 and is then half done: 2 + (4 - 2) / 2 = 3. A start
  // value read at creation would give 2.
  Run(0.125 + 0.25);
  EXPECT_NEAR(X(), 3.0f, 1e-5f);
}

TEST_F(TweenTest, SequenceChainsStepsFromWhereThePreviousEnded) {
  std::vector<std::string> order;
  TweenSequence seq(world);
  seq.Append(Tweens::Move(coin->transform(), {4, 0, 0}, 0.25).SetEase(Ease::OutBack).OnComplete([&] {
       order.push_back("out");
     }))
      .Append(Tweens::Move(coin->transform(), {0, 8, 0}, 0.25).OnComplete([&] { order.push_back("in"); }))
      .AppendCallback([&] { order.push_back("call"); })
      .SetUnscaled()
      .OnComplete([&] { order.push_back("done"); });
  // Two steps of 0.25 s; the callback step adds no time.
  EXPECT_DOUBLE_EQ(seq.Duration(), 0.5);
  EXPECT_EQ(Tweens::ActiveCount(world), 1u);  // the appended tweens run inside the sequence
  // Set after the sequence is built. The steps still advance because SetUnscaled on the sequence
  // covers the tweens inside it, which were not made unscaled themselves.
  world.time().timeScale = 0.0f;

  Run(0.25);
  EXPECT_NEAR(X(), 4.0f, 1e-5f);
  EXPECT_EQ(order, std::vector<std::string>{"out"});
  Run(0.125);
  EXPECT_NEAR(X(), 2.0f, 1e-5f);  // halfway from (4, 0, 0), not from the origin
  EXPECT_NEAR(coin->transform().position().y, 4.0f, 1e-5f);
  Run(0.125);
  // The callback step and the sequence's own completion run in the same frame in which the second
  // move ends, in the order they were appended.
  EXPECT_EQ(order, (std::vector<std::string>{"out", "in", "call", "done"}));
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_EQ(Tweens::ActiveCount(world), 0u);
}

TEST_F(TweenTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  TweenSequence seq(world);
  seq.Append(Tweens::Move(coin->transform(), {3, 0, 0}, 0.1875)).Append(Tweens::Move(coin->transform(), {6, 0, 0}, 0.1875));
  // Frames of 0.125 s are needed here: 0.1875 s is exactly 12 frames of kFrame, which would leave
  // nothing to carry. If the leftover 0.0625 s were dropped, x would be 3 instead of 3 + 3 / 3 =
  // 4.
  world.RunFrames(2, 0.125);  // 0.25 s: step one ended at 0.1875, a third of step two has run
  EXPECT_NEAR(X(), 4.0f, 1e-5f);
}

TEST_F(TweenTest, IntervalStepsWaitAndValueTweensCallTheirSetter) {
  // Outside the tween's range of 0 to 1, so a setter called during the wait would show.
  float v = -1.0f;
  TweenSequence seq(world);
  seq.AppendInterval(0.25).Append(Tweens::Value(world, 0.0f, 1.0f, 0.5, [&](float x) { v = x; }));
  Run(0.125);
  EXPECT_FLOAT_EQ(v, -1.0f);
  Run(0.125);
  EXPECT_FLOAT_EQ(v, 0.0f);  // the wait is over: the value tween starts at `from`
  Run(0.25);
  EXPECT_NEAR(v, 0.5f, 1e-6f);
  Run(0.25);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, KillStopsSilentlyOrCompletesWhenAsked) {
  int done = 0;
  Tween a = Tweens::Move(coin->transform(), {10, 0, 0}, 1.0).OnComplete([&] { ++done; });
  Run(0.5);
  // A plain Kill leaves the coin where it is, halfway at 5, and skips the callback.
  a.Kill();
  Run(1.0);
  EXPECT_NEAR(X(), 5.0f, 1e-5f);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(a.IsActive());

  Tween b = Tweens::Move(coin->transform(), {-2, 0, 0}, 1.0).OnComplete([&] { ++done; });
  // Kill(true) jumps to the end value and runs the callback at once; no frame passes before the
  // checks.
  b.Kill(true);
  EXPECT_FLOAT_EQ(X(), -2.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(b.IsComplete());

  Tween c = Tweens::Move(coin->transform(), {7, 0, 0}, 1.0);
  // Kills by object and returns how many tweens it ended. The count is 1 because the two earlier
  // tweens on the coin are already over.
  EXPECT_EQ(Tweens::Kill(*coin, true), 1);
  EXPECT_FLOAT_EQ(X(), 7.0f);
  EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsTweenAndSequenceSilently) {
  int paid = 0;
  TweenSequence seq(world);
  seq.Append(Tweens::Move(coin->transform(), {4, 0, 0}, 0.25)).Append(Tweens::Move(coin->transform(), {0, 0, 0}, 0.25));
  seq.OnComplete([&] { ++paid; });
  GameObject* other = world.CreateObject("Other");
  int otherDone = 0;
  Tween lone = Tweens::Move(other->transform(), {1, 0, 0}, 0.5).OnComplete([&] { ++otherDone; });
  Run(0.125);
  // Both targets go 0.125 s into their tweens. Their ends would fall within the next second, so
  // callbacks that wrongly survived would be counted.
  world.Destroy(coin);
  world.Destroy(other);
  Run(1.0);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(otherDone, 0);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(seq.IsComplete());
  EXPECT_FALSE(lone.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(world), 0u);
}

TEST_F(TweenTest, ValueTweenWithALinkedObjectEndsWithIt) {
  float v = 0.0f;
  // A value tween has no transform to follow, so SetTarget ties its life to the coin. The setter
  // stops being called and v stays at 0.25.
  Tween t = Tweens::Value(world, 0.0f, 1.0f, 1.0, [&](float x) { v = x; }).SetTarget(coin);
  Run(0.25);
  world.Destroy(coin);
  Run(1.0);
  EXPECT_NEAR(v, 0.25f, 1e-6f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, BadAppendsLogAndAreIgnored) {
  LogCapture cap;
  // A duration of zero makes the tween finish within the single frame that follows, which leaves a
  // finished tween to append.
  Tween done = Tweens::Move(coin->transform(), {1, 0, 0}, 0.0);
  Run(kFrame);
  TweenSequence seq(world);
  seq.Append(done);
  EXPECT_EQ(seq.stepCount(), 0u);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "TweenSequence: a finished tween or a step of another sequence cannot be appended"));

  Tween step = Tweens::Move(coin->transform(), {2, 0, 0}, 0.5);
  TweenSequence first(world);
  first.Append(step);
  TweenSequence second(world);
  // The step already belongs to first, so second refuses it and stays empty.
  second.Append(step);
  EXPECT_EQ(second.stepCount(), 0u);
  TweenSequence outer(world);
  outer.Append(first);
  // Would close a loop, since outer already holds first. The append is refused and first keeps its
  // one step.
  first.Append(outer);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "TweenSequence: a sequence cannot contain itself"));
  EXPECT_EQ(first.stepCount(), 1u);
}

}  // namespace
}  // namespace fr
