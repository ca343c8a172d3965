#pragma once
// A mono float buffer with the building blocks clip synthesis uses: band-limited oscillators,
// envelopes, seeded noise, filters and loop seams. Every operation is deterministic.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace fr {

enum class Wave { Sine, Triangle, Square, Saw };

// One oscillator note: a frequency glide, an attack / decay / release envelope and vibrato.
struct ToneSpec {
  double start = 0.0;     // seconds into the buffer
  double length = 1.0;    // seconds, release included
  double freq = 440.0;    // Hz at the start
  double freqEnd = 0.0;   // Hz at the end (exponential glide); 0 keeps `freq`
  double glideTime = 0.0; // seconds the glide takes; 0 spreads it over the whole length
  Wave wave = Wave::Sine;
  float amp = 0.5f;
  double attack = 0.005;  // linear rise, seconds
  double decay = 0.0;     // exponential time constant after the attack, seconds; 0 holds
  double release = 0.01;  // linear fall at the end, seconds
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency
  double phase = 0.0;         // start phase in cycles
};

class SynthBuffer {
 public:
  // Silence of the given length.
  explicit SynthBuffer(double seconds, int sampleRate = 48000);

  int size() const { return static_cast<int>(data_.size()); }
  int rate() const { return rate_; }
  float* data() { return data_.data(); }
  const float* data() const { return data_.data(); }
  float& operator[](int i) { return data_[static_cast<size_t>(i)]; }
  float operator[](int i) const { return data_[static_cast<size_t>(i)]; }
  // sin(2 pi cycles), table-based (error below 1e-6), for any phase.
  static float SinCycles(double cycles);
  // Sample index of a time, clamped to the buffer.
  int At(double seconds) const;

  // Adds one oscillator note; the parts outside the buffer are dropped.
  void AddTone(const ToneSpec& tone);
  // Adds white noise in [-amp, amp] with the same envelope rules as a tone.
  void AddNoise(double start, double length, float amp, Random& rng, double attack = 0.002,
                double decay = 0.0, double release = 0.01);
  // Adds `other` scaled by gain from `at` seconds; with wrap the overflow continues at the start.
  void Mix(const SynthBuffer& other, double at = 0.0, float gain = 1.0f, bool wrap = false);

  // Two-pole resonant filters (biquads) over the whole buffer.
  void LowPass(double cutoffHz, double q = 0.707);
  void HighPass(double cutoffHz, double q = 0.707);
  void BandPass(double centerHz, double q = 1.0);
  // A low-pass whose cutoff glides exponentially from `fromHz` to `toHz` between two times.
  void SweepLowPass(double fromHz, double toHz, double startSec, double endSec, double q = 0.707);
  // Soft saturation: tanh(drive * x) / tanh(drive).
  void Saturate(float drive);
  // Multiplies every sample.
  void Gain(float gain);
  // Scales so the largest magnitude equals `peak` (a silent buffer stays silent).
  void Normalize(float peak);
  // Removes the first `seconds` (e.g. a filter's settling time before a periodic part).
  void DropStart(double seconds);
  // Linear fades at the ends.
  void FadeIn(double seconds);
  void FadeOut(double seconds);

  // Shortens to `loopSeconds`, cross-fading (equal power) the samples beyond it into the start so
  // that the end runs on into the start without a seam.
  void CrossfadeLoop(double loopSeconds, double fadeSeconds);
  // Shortens to `loopSeconds`, adding the samples beyond it onto the start (note tails wrap).
  void WrapLoop(double loopSeconds);

  // The finished clip.
  std::shared_ptr<AudioClip> ToClip(std::string name) const;

 private:
  template <Wave W>
  void ToneLoop(const ToneSpec& tone);
  void Biquad(double b0, double b1, double b2, double a1, double a2);
  std::vector<float> data_;
  int rate_;
};

}  // namespace fr
