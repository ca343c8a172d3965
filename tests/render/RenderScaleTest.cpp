// The render scale: a fixed value from the settings, and the automatic scale driven by measured
// frame times against a cost model of the kind the renderer has (a fixed part plus a part that
// grows with the scene's pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/render/RenderScale.h"

namespace fr {
namespace {

constexpr double kBudget = 1000.0 / 60.0;

// A frame's time at a scale: fixedMs plus pixelMs at full scale, times the share of the pixels,
// with a deterministic wobble of ±noise (a share of the time).
struct CostModel {
  double fixedMs, pixelMs, noise;
  double At(float scale, uint32_t& seed) const {
    seed = seed * 1664525u + 1013904223u;
    const double wobble = (static_cast<double>(seed >> 8) / static_cast<double>(1u << 24)) * 2.0 - 1.0;
    return (fixedMs + pixelMs * scale * scale) * (1.0 + noise * wobble);
  }
};

struct Settling {
  float settled = 0.0f;
  int changes = 0;
  int changesInSecondHalf = 0;
};

Settling Simulate(RenderScale& scale, const CostModel& model, int frames) {
  Settling run;
  uint32_t seed = 12345;
  for (int i = 0; i < frames; ++i) {
    const float before = scale.scale();
    scale.AddFrame(model.At(before, seed));
    if (scale.scale() != before) {
      ++run.changes;
      if (i >= frames / 2) ++run.changesInSecondHalf;
    }
  }
  run.settled = scale.scale();
  return run;
}

TEST(RenderScaleTest, AutomaticScaleSettlesUnderTheBudgetWithoutGoingNeedlesslyLow) {
  const CostModel cases[] = {
      {2.0, 8.0, 0.0},    // cheap: stays at full scale
      {2.0, 30.0, 0.0},   // twice the budget at full scale
      {4.0, 40.0, 0.10},  // almost three times, with noise
      {4.0, 80.0, 0.0},   // over the budget even at the lowest scale
      {1.0, 17.0, 0.05},  // just over the budget
      {3.0, 18.0, 0.15},  // near the edge with a lot of noise
  };
  for (const auto& model : cases) {
    SCOPED_TRACE(testing::Message() << "fixed " << model.fixedMs << " ms, pixels " << model.pixelMs << " ms");
    RenderScale scale(kBudget);
    const Settling run = Simulate(scale, model, 3000);
    const float s = run.settled;
    EXPECT_EQ(run.changesInSecondHalf, 0) << "the scale keeps changing";
    EXPECT_LE(run.changes, 4);
    EXPECT_GE(s, RenderScale::kMinAuto);
    if (s > RenderScale::kMinAuto)
      EXPECT_LE(model.fixedMs + model.pixelMs * s * s, kBudget * 1.001) << "over budget at " << s;
    // One step up would have been too close to the budget (or it is at full scale already).
    const float up = s + RenderScale::kStep;
    if (s < RenderScale::kMax - 1e-4f)
      EXPECT_GE((model.fixedMs + model.pixelMs * s * s) * (up * up) / (s * s) * (1.0 + model.noise),
                kBudget * RenderScale::kRaise)
          << "settled needlessly low at " << s;
  }
}

TEST(RenderScaleTest, DecidesOnlyOnWholeWindowsAndIgnoresSpikes) {
  RenderScale scale(kBudget);
  for (int i = 0; i < RenderScale::kWindow - 1; ++i) scale.AddFrame(100.0);
  EXPECT_EQ(scale.scale(), 1.0f) << "no decision before a whole window";
  scale.AddFrame(100.0);
  EXPECT_LT(scale.scale(), 1.0f);

  // A hitch in a few frames of every window (under half of them) leaves the scale alone.
  RenderScale steady(kBudget);
  for (int i = 0; i < 20 * RenderScale::kWindow; ++i) steady.AddFrame(i % 3 == 0 ? 200.0 : 8.0);
  EXPECT_EQ(steady.scale(), 1.0f);
  // Times that are no measurement do not count.
  steady.AddFrame(std::nan(""));
  steady.AddFrame(-1.0);
  steady.AddFrame(INFINITY);
  for (int i = 0; i < RenderScale::kWindow - 1; ++i) steady.AddFrame(100.0);
  EXPECT_EQ(steady.scale(), 1.0f);
}

TEST(RenderScaleTest, FarOverBudgetStopsAtTheLowestAutomaticScaleAndComesBack) {
  RenderScale scale(kBudget);
  for (int i = 0; i < 10 * RenderScale::kWindow; ++i) scale.AddFrame(1000.0);
  EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kMinAuto);
  // The load goes away: the scale climbs back a step a window up to full scale.
  int windows = 0;
  while (scale.scale() < RenderScale::kMax && windows < 100) {
    for (int i = 0; i < RenderScale::kWindow; ++i) scale.AddFrame(2.0);
    ++windows;
  }
  EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kMax);
  EXPECT_EQ(windows, 10);
}

TEST(RenderScaleTest, FixedScaleIgnoresFrameTimesAndIsClamped) {
  RenderScale scale(kBudget);
  scale.SetFixed(0.5f);
  for (int i = 0; i < 10 * RenderScale::kWindow; ++i) scale.AddFrame(1000.0);
  EXPECT_FALSE(scale.automatic());
  EXPECT_EQ(scale.scale(), 0.5f);
  scale.SetFixed(0.1f);
  EXPECT_EQ(scale.scale(), RenderScale::kMinFixed);
  scale.SetFixed(3.0f);
  EXPECT_EQ(scale.scale(), 1.0f);
  scale.SetFixed(std::nanf(""));
  EXPECT_EQ(scale.scale(), 1.0f);
  // Back to automatic from a fixed value below its range: it starts from its lowest scale.
  scale.SetFixed(0.3f);
  scale.SetAutomatic();
  EXPECT_TRUE(scale.automatic());
  EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kMinAuto);
}

TEST(RenderScaleTest, SettingGivesAFixedScaleOrAutomaticWithAWarning) {
  struct Case {
    nlohmann::json value;  // null: not set
    bool automatic;
    float scale;
    bool warns;
  };
  const Case cases[] = {
      {nullptr, true, 1.0f, false},  {"auto", true, 1.0f, false},  {0.5, false, 0.5f, false},
      {1, false, 1.0f, false},       {0.25, false, 0.25f, false},  {0.1, true, 1.0f, true},
      {1.5, true, 1.0f, true},       {"fast", true, 1.0f, true},   {true, true, 1.0f, true},
      {"0.5", true, 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Settings settings;
    if (!c.value.is_null()) settings.Set(RenderScale::kSetting, c.value);
    LogCapture log;
    const RenderScale scale = RenderScale::FromSettings(settings, 20.0);
    EXPECT_EQ(scale.automatic(), c.automatic);
    EXPECT_FLOAT_EQ(scale.scale(), c.scale);
    EXPECT_DOUBLE_EQ(scale.budgetMs(), 20.0);
    EXPECT_EQ(log.Has(LogLevel::Warning, "Setting render.scale must be \"auto\" or a number from 0.25 to 1; using auto"),
              c.warns);
  }
}

TEST(RenderScaleTest, ScaledSizeStaysWithinOneAndTheOutput) {
  EXPECT_EQ(RenderScale::ScaledSize(1280, 0.5f), 640);
  EXPECT_EQ(RenderScale::ScaledSize(720, 0.75f), 540);
  EXPECT_EQ(RenderScale::ScaledSize(1280, 1.0f), 1280);
  EXPECT_EQ(RenderScale::ScaledSize(3, 0.01f), 1);
  EXPECT_EQ(RenderScale::ScaledSize(1280, 2.0f), 1280);
  EXPECT_EQ(RenderScale::ScaledSize(0, 0.5f), 0);
  EXPECT_EQ(RenderScale::ScaledSize(1280, std::nanf("")), 1280);
}

}  // namespace
}  // namespace fr
