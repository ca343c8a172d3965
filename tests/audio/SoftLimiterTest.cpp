// The mixer's output limiter on its own: transparent below the knee, bounded above it whatever
// the level, smooth at the knee, recovering after a burst, and unharmed by bad samples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/SoftLimiter.h"

namespace fr {
namespace {

constexpr int kRate = 48000;

// `seconds` of a sine of amplitude `amplitude` at 220 Hz.
std::vector<float> Sine(double seconds, float amplitude) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * 220.0 * static_cast<double>(i) / kRate));
  return s;
}

TEST(SoftLimiterTest, BelowTheKneeSamplesPassUnchanged) {
  SoftLimiter limiter(kRate);
  std::vector<float> in = Sine(0.5, 0.98f), out = in;
  limiter.Process(out.data(), static_cast<int>(out.size()), 0.5f);  // 0.49 at the peaks
  for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], in[i] * 0.5f) << i;
}

TEST(SoftLimiterTest, NoLevelReachesTheCeilingAndLouderStaysLouder) {
  float lastPeak = 0.0f;
  for (float amplitude : {0.6f, 0.8f, 1.0f, 2.0f, 8.0f, 1000.0f, 3.0e30f}) {
    SCOPED_TRACE(amplitude);
    SoftLimiter limiter(kRate);
    std::vector<float> s = Sine(0.5, amplitude);
    limiter.Process(s.data(), static_cast<int>(s.size()), 1.0f);
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, SoftLimiter::kCeiling);
    EXPECT_GT(peak, SoftLimiter::kKnee);
    EXPECT_GE(peak, lastPeak) << "the curve keeps the order of levels";
    lastPeak = peak;
  }
}

TEST(SoftLimiterTest, TheCurveMeetsTheKneeSmoothlyAndRises) {
  const float k = SoftLimiter::kKnee;
  EXPECT_FLOAT_EQ(SoftLimiter::Curve(k), k);
  const float slope = (SoftLimiter::Curve(k + 1e-3f) - SoftLimiter::Curve(k)) / 1e-3f;
  EXPECT_NEAR(slope, 1.0f, 0.01f) << "no kink at the knee";
  float last = 0.0f;
  for (float level = 0.0f; level < 50.0f; level += 0.01f) {
    const float c = SoftLimiter::Curve(level);
    ASSERT_GE(c, last) << level;
    ASSERT_LT(c, SoftLimiter::kCeiling) << level;
    last = c;
  }
}

TEST(SoftLimiterTest, AfterABurstTheGainRecovers) {
  SoftLimiter limiter(kRate);
  std::vector<float> burst = Sine(0.2, 3.0f);
  limiter.Process(burst.data(), static_cast<int>(burst.size()), 1.0f);
  EXPECT_GT(limiter.envelope(), 2.9f);
  // A quiet passage right after the burst is turned down, and passes unchanged once recovered.
  std::vector<float> quiet = Sine(0.05, 0.4f), right = quiet;
  limiter.Process(right.data(), static_cast<int>(right.size()), 1.0f);
  EXPECT_LT(right[kRate / 100 + 55], quiet[kRate / 100 + 55]);  // a peak after the hold
  std::vector<float> later = Sine(2.0, 0.4f);
  limiter.Process(later.data(), static_cast<int>(later.size()), 1.0f);
  std::vector<float> recovered = Sine(0.05, 0.4f), copy = recovered;
  limiter.Process(recovered.data(), static_cast<int>(recovered.size()), 1.0f);
  for (size_t i = 0; i < copy.size(); ++i) ASSERT_EQ(recovered[i], copy[i]) << i;
}

TEST(SoftLimiterTest, BadSamplesBecomeSilenceAndLeaveTheGainAlone) {
  SoftLimiter limiter(kRate);
  std::vector<float> s = {0.3f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 0.3f};
  limiter.Process(s.data(), static_cast<int>(s.size()), 1.0f);
  EXPECT_EQ(s, (std::vector<float>{0.3f, 0.0f, 0.0f, 0.0f, 0.3f}));
  EXPECT_FLOAT_EQ(limiter.envelope(), 0.3f);
  std::vector<float> huge = {3.0e38f};
  limiter.Process(huge.data(), 1, 10.0f);  // overflows to infinity when scaled
  EXPECT_EQ(huge[0], 0.0f);
  EXPECT_FLOAT_EQ(limiter.envelope(), 0.3f);
}

}  // namespace
}  // namespace fr
