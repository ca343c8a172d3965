#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace fr {

SoftLimiter::SoftLimiter(int sampleRate)
    : release_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * sampleRate)))),
      holdFrames_(static_cast<int32_t>(kHoldSeconds * sampleRate)) {}

float SoftLimiter::Curve(float level) {
  if (level <= kKnee) return level;
  // u / (1 + u) rises with slope 1 at the knee and tends to 1: the output meets the knee smoothly
  // and tends to the ceiling without reaching it.
  const float u = (level - kKnee) / (kCeiling - kKnee);
  return kKnee + (kCeiling - kKnee) * (u / (1.0f + u));
}

void SoftLimiter::Process(float* samples, int count, float gain) {
  for (int j = 0; j < count; ++j) {
    const float x = samples[j] * gain;
    const float level = std::fabs(x);
    if (!(level <= 3.0e38f)) {  // NaN or infinite
      samples[j] = 0.0f;
      continue;
    }
    if (level >= envelope_) {
      envelope_ = level;
      hold_ = holdFrames_;
    } else if (hold_ > 0) {
      --hold_;
    } else {
      envelope_ *= release_;
    }
    if (envelope_ <= kKnee) {
      samples[j] = x;
      continue;
    }
    // |x| <= envelope_, so |x| * Curve(e) / e <= Curve(e) < kCeiling; the clamp only catches the
    // rounding of huge levels, where the curve is the ceiling itself.
    samples[j] = std::clamp(x * (Curve(envelope_) / envelope_), -kCeiling, kCeiling);
  }
}

}  // namespace fr
