// The aim search: it brings a stream onto its target with the controls it is given, holds still
// while hitting, skips controls that cannot be used and gives up when nothing brings it closer.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "game/automation/AimSearch.h"

namespace game {
namespace {

// A nozzle whose aim point moves 3 m/s along x and y while a control is pushed; the target is a
// disc of radius 0.3 m.
struct Nozzle {
  glm::vec2 aim{0.0f};
  glm::vec2 target{2.5f, -1.7f};
  bool yLocked = false;
  static constexpr double kFrame = 1.0 / 60.0;

  std::vector<AimSearch::Channel> Channels() {
    return {{"x", nullptr, [this](float d, bool) { aim.x += d * 3.0f * kFrame; }},
            {"y", [this] { return !yLocked; }, [this](float d, bool) { aim.y += d * 3.0f * kFrame; }}};
  }
  float Error() const { return glm::length(aim - target) - 0.3f; }
};

// Frames until the error is 0 or below (hitting), or -1 after `limit` frames.
int FramesToHit(AimSearch& search, Nozzle& nozzle, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (nozzle.Error() <= 0.0f) return i;
    search.Update(nozzle.Error(), false, Nozzle::kFrame);
  }
  return -1;
}

TEST(AimSearchTest, BringsTheAimOntoTheTargetFromAnySide) {
  for (glm::vec2 target : {glm::vec2(2.5f, -1.7f), glm::vec2(-3.0f, 0.4f), glm::vec2(0.0f, 4.0f), glm::vec2(-1, -1)}) {
    SCOPED_TRACE(testing::Message() << target.x << ", " << target.y);
    Nozzle nozzle;
    nozzle.target = target;
    AimSearch search;
    search.SetChannels(nozzle.Channels());
    EXPECT_GE(FramesToHit(search, nozzle, 60 * 20), 0);
  }
}

TEST(AimSearchTest, HoldsStillWhileHitting) {
  Nozzle nozzle;
  AimSearch search;
  search.SetChannels(nozzle.Channels());
  for (int i = 0; i < 30; ++i) search.Update(nozzle.Error(), false, Nozzle::kFrame);
  const glm::vec2 at = nozzle.aim;
  for (int i = 0; i < 120; ++i) search.Update(nozzle.Error(), true, Nozzle::kFrame);
  EXPECT_EQ(nozzle.aim, at);
  EXPECT_EQ(search.activity(), "holding the aim on the fire");
}

TEST(AimSearchTest, UsesOnlyTheControlsThatCanBeUsedAndSettlesWhenOutOfReach) {
  Nozzle nozzle;
  nozzle.yLocked = true;
  AimSearch search;
  search.SetChannels(nozzle.Channels());
  bool settled = false;
  for (int i = 0; i < 60 * 20 && !settled; ++i) {
    ASSERT_GT(nozzle.Error(), 0.0f);
    search.Update(nozzle.Error(), false, Nozzle::kFrame);
    settled = search.settled();
  }
  EXPECT_TRUE(settled);
  EXPECT_EQ(search.activity(), "aim as close as the controls allow");
  EXPECT_EQ(nozzle.aim.y, 0.0f);                   // the locked control was never pushed
  EXPECT_NEAR(nozzle.aim.x, nozzle.target.x, 0.3f);  // as close as the free control gets
}

TEST(AimSearchTest, WithoutControlsItSaysSo) {
  AimSearch search;
  search.Update(3.0f, false, Nozzle::kFrame);
  EXPECT_TRUE(search.settled());
  EXPECT_EQ(search.activity(), "aiming with no control to aim with");
}

}  // namespace
}  // namespace game
