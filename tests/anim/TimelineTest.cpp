// Timeline: events at times, wrap modes, unscaled time, tracks, restart on reactivation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/core/World.h"

namespace fr {
namespace {

// Runs a real World in fixed frames and checks what a Timeline did through its play state, its
// time and the list of times at which its event ran. The fixture gives the timeline a length of 2
// s and one event at 1 s that records timeline->time(); a test then changes settings, calls Run
// and compares. The frame of 1/64 s is an exact binary fraction, so summed frame times carry no
// rounding error and can be compared for equality.
constexpr double kFrame = 1.0 / 64.0;

struct TimelineTest : ::testing::Test {
  // Must stay first: the initialisers of showcase and timeline use it, and members are initialised
  // in declaration order.
  World world;
  GameObject* showcase = world.CreateObject("Showcase");
  Timeline* timeline = showcase->AddComponent<Timeline>();
  std::vector<double> fired;  // timeline times at which the event ran
  void SetUp() override {
    timeline->duration = 2.0;
    timeline->AddEvent(1.0, [this] { fired.push_back(timeline->time()); });
  }
  void Run(double seconds) { world.RunFor(seconds, kFrame); }
};

TEST_F(TimelineTest, PlaysOnAwakeAndFiresEventsWhenTheirTimeIsReached) {
  EXPECT_TRUE(timeline->isPlaying());
  Run(1.0 - kFrame);
  EXPECT_TRUE(fired.empty());
  Run(kFrame);
  EXPECT_EQ(fired, std::vector<double>{1.0});
}

TEST_F(TimelineTest, WrapModesAtTheEnd) {
  struct Case {
    Timeline::WrapMode mode;
    bool playingAfter;
    double timeAfter;
    size_t eventsAfter;
  };
  // 5.5 s over a length of 2 s: Hold stays at 2.0 and None returns to 0.0, with one event each.
  // Loop ends at 5.5 - 2 * 2 = 1.5, with events at 1, 3 and 5 s.
  for (const Case& c : {Case{Timeline::WrapMode::Hold, true, 2.0, 1}, Case{Timeline::WrapMode::None, false, 0.0, 1},
                        Case{Timeline::WrapMode::Loop, true, 1.5, 3}}) {
    fired.clear();
    timeline->wrapMode = c.mode;
    // The Hold case leaves the timeline playing at 2.0, so Stop is needed to make Play begin at
    // zero.
    timeline->Stop();
    timeline->Play();
    Run(5.5);
    EXPECT_EQ(timeline->isPlaying(), c.playingAfter) << static_cast<int>(c.mode);
    EXPECT_DOUBLE_EQ(timeline->time(), c.timeAfter) << static_cast<int>(c.mode);
    EXPECT_EQ(fired.size(), c.eventsAfter) << static_cast<int>(c.mode);
  }
}

TEST_F(TimelineTest, RestartsFromZeroWhenItsObjectIsReactivated) {
  Run(0.75);
  showcase->SetActive(false);
  EXPECT_FALSE(timeline->isPlaying());
  showcase->SetActive(true);
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_DOUBLE_EQ(timeline->time(), 0.0);
  Run(0.75);
  EXPECT_TRUE(fired.empty());  // 0.75 + 0.75 would have passed 1.0 without the restart
  Run(0.25);
  EXPECT_EQ(fired.size(), 1u);

  // Without playOnAwake reactivation leaves it stopped.
  timeline->playOnAwake = false;
  showcase->SetActive(false);
  showcase->SetActive(true);
  EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, GameTimeHaltsAtTimeScaleZeroUnscaledKeepsGoing) {
  world.time().timeScale = 0.0f;
  Run(1.5);
  EXPECT_DOUBLE_EQ(timeline->time(), 0.0);
  // The 1.5 s spent halted are not made up after the switch: the time ends at 1.5, not 3.0.
  timeline->updateMode = Timeline::UpdateMode::UnscaledTime;
  Run(1.5);
  EXPECT_DOUBLE_EQ(timeline->time(), 1.5);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimelineTest, PauseKeepsTimeAndTracksPoseTheirTargets) {
  GameObject* camera = world.CreateObject("CutSceneCamera");
  auto flight = std::make_shared<AnimationClip>("Flight", 1.0f);
  flight->AddKey("", AnimationClip::Property::Position, 0.0f, {0, 0, 0})
      .AddKey("", AnimationClip::Property::Position, 1.0f, {0, 0, 8});
  // The clip starts at 0.5 s, so at timeline time 1.0 it is half over and z = 8 * 0.5 = 4.
  timeline->AddTrack(camera, flight, 0.5);
  Run(1.0);
  EXPECT_NEAR(camera->transform().position().z, 4.0f, 1e-5f);
  timeline->Pause();
  Run(1.0);
  EXPECT_DOUBLE_EQ(timeline->time(), 1.0);
  timeline->Play();
  Run(0.5);
  EXPECT_NEAR(camera->transform().position().z, 8.0f, 1e-5f);
  // 0.25 s into the clip gives z = 2. No frame runs before the check, so SetTime itself has to
  // pose the target.
  timeline->SetTime(0.75);
  EXPECT_NEAR(camera->transform().position().z, 2.0f, 1e-5f);
}

TEST_F(TimelineTest, EventThatStopsTheTimelineEndsTheAdvance) {
  int after = 0;
  timeline->AddEvent(1.0, [this] { timeline->Stop(); });
  // Lies inside the 2 s run, so it would fire if the Stop at 1.0 did not end the advance.
  timeline->AddEvent(1.5, [&] { ++after; });
  Run(2.0);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace fr
