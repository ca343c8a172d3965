#pragma once
// The output stage of the mixer: a peak limiter with a soft knee. Samples whose level stays below
// kKnee pass unchanged; above it the gain follows the held peak of the signal (instant attack, a
// short hold, then an exponential release) along a curve that approaches kCeiling and never reaches
// it, so a loud mix is turned down smoothly instead of being cut off at full scale.
#include <cstdint>

namespace fr {

class SoftLimiter {
 public:
  // Level below which the limiter leaves samples untouched.
  static constexpr float kKnee = 0.5f;
  // Bound that no output sample reaches.
  static constexpr float kCeiling = 0.95f;
  // Seconds the gain holds after a peak before it starts to recover.
  static constexpr double kHoldSeconds = 0.01;
  // Time constant, in seconds, of the gain's recovery after the hold.
  static constexpr double kReleaseSeconds = 0.25;

  // A limiter for a signal of `sampleRate` samples per second, starting at rest (no reduction).
  explicit SoftLimiter(int sampleRate);

  // Scales `count` samples by `gain` and limits them in place; no result exceeds kCeiling in
  // magnitude. A sample that is not finite (also after scaling) becomes silence and leaves the
  // gain alone.
  void Process(float* samples, int count, float gain);
  // The held peak level the gain follows now (0 at rest).
  float envelope() const { return envelope_; }
  // Output level for a held peak `level` (level itself below kKnee).
  static float Curve(float level);

 private:
  // Gain that turns a held peak `level` into Curve(level); 1 below the knee.
  static float GainFor(float level);
  // Samples between two gain updates while the envelope recovers.
  static constexpr int32_t kUpdateFrames = 32;

  float envelope_ = 0.0f;
  float gain_ = 1.0f;   // gain applied now, GainFor of the envelope at its last update
  int32_t untilUpdate_ = kUpdateFrames;
  float release_;       // envelope factor per sample after the hold
  int32_t holdFrames_;  // samples of hold after a peak
  int32_t hold_ = 0;    // hold samples left
};

}  // namespace fr
