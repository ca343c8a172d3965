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

float SoftLimiter::GainFor(float level) { return level <= kKnee ? 1.0f : Curve(level) / level; }

void SoftLimiter::Process(float* samples, int count, float gain) {
  for (int j = 0; j < count; ++j) {
    const float x = samples[j] * gain;
    const float level = std::fabs(x);
    if (!(level <= 3.0e38f)) {  // NaN or infinite
      samples[j] = 0.0f;
      continue;
    }
    if (level >= envelope_) {
      // A new peak takes effect at once, so the bound holds from its first sample.
      envelope_ = level;
      hold_ = holdFrames_;
      gain_ = GainFor(level);
      untilUpdate_ = kUpdateFrames;
    } else if (hold_ > 0) {
      --hold_;
    } else {
      // While the envelope falls the gain is recomputed every few samples: it rises in steps too
      // small to hear, and a gain of a higher envelope only turns the sample down further.
      envelope_ *= release_;
      if (--untilUpdate_ <= 0) {
        gain_ = GainFor(envelope_);
        untilUpdate_ = kUpdateFrames;
      }
    }
    // |x| <= envelope_, so |x| * Curve(e) / e <= Curve(e) < kCeiling; the clamp only catches the
    // rounding of huge levels, where the curve is the ceiling itself.
    samples[j] = gain_ < 1.0f ? std::clamp(x * gain_, -kCeiling, kCeiling) : x;
  }
}

}  // namespace fr
