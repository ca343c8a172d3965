/*
 * Tones, noise and other buffers are summed into data_, then filters, gain stages and loop edits
 * rework those samples in place, and ToClip copies the result out. AddTone picks the wave once and
 * enters a loop compiled for it, which takes its shape from Oscillate, its loudness from Envelope
 * and its sines from one shared table. The order of calls matters: a filter, fade or cut acts on
 * what the buffer holds at that moment, and material added later is untouched by it.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

namespace fr {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Band-limiting correction for a discontinuity at phase 0 (polyBLEP), phase and dt in cycles.
double PolyBlep(double t, double dt) {
  // Just after the jump the result climbs from -1 to 0, just before it from 0 to 1. A square
  // stepping from -1 to 1 thus meets 0 from both sides. With dt 0 neither branch is taken, so
  // nothing divides by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// sin(2 pi phase) for phase in [0, 1), from a table with linear interpolation (error below 1e-6).
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSize));
  }
  float operator()(double phase) const {
    const double x = phase * kSize;
    const int i = std::clamp(static_cast<int>(x), 0, kSize - 1);  // a phase rounded up to 1 stays inside
    const float f = static_cast<float>(x - i);
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }

 private:
  // One entry beyond kSize, so that the last interval can read table_[i + 1].
  float table_[kSize + 1];
};

const SineTable& Sine() {
  // Built on the first call; initialisation of a function-local static is thread-safe.
  static const SineTable table;
  return table;
}

template <Wave W>
double Oscillate(double phase, double dt) {
  if constexpr (W == Wave::Sine) {
    return Sine()(phase);
  } else if constexpr (W == Wave::Triangle) {
    // No jump here, only corners, so no correction is applied: phase 0 gives -1, 0.25 gives 0 and
    // 0.5 gives 1.
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
  } else if constexpr (W == Wave::Square) {
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // The falling jump at phase 0.5 is moved to 0 by half a cycle, and its correction subtracted
    // because the step goes down. At phase 0.5, v is -1 - (-1) = 0.
    double shifted = phase + 0.5;
    if (shifted >= 1.0) shifted -= 1.0;
    v -= PolyBlep(shifted, dt);
    return v;
  } else {
    // The saw drops from 1 to -1 at the wrap, hence the minus sign.
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
  }
}

// Attack / exponential decay / release envelope, stepped one sample at a time.
class Envelope {
 public:
  // Without an attack the note starts at full level. A release longer than the note puts
  // releaseStart_ below 0, so the fade is already under way at sample 0: length 1 and release 2
  // start at half level.
  Envelope(int rate, double length, double attack, double decay, double release)
      : attackSamples_(std::max(0.0, attack) * rate),
        attackStep_(attackSamples_ > 0.0 ? 1.0 / attackSamples_ : 0.0),
        releaseStart_((length - std::max(0.0, release)) * rate),
        releaseStep_(release > 0.0 ? 1.0 / (release * rate) : 0.0),
        decayFactor_(decay > 0.0 ? std::exp(-1.0 / (decay * rate)) : 1.0) {}

  // Call once per sample with i rising by one: decayLevel_ advances on each call past the attack,
  // so skipped or repeated calls would shift the decay. The release multiplies whatever level the
  // attack or decay has reached.
  double Next(int i) {
    double env;
    if (i < attackSamples_) {
      env = i * attackStep_;
    } else {
      env = decayLevel_;
      decayLevel_ *= decayFactor_;
    }
    if (i >= releaseStart_ && releaseStep_ > 0.0) env *= std::max(0.0, 1.0 - (i - releaseStart_) * releaseStep_);
    return env;
  }

 private:
  // attackStep_ is initialised from attackSamples_, so it must stay declared after it.
  double attackSamples_;
  double attackStep_;
  double releaseStart_;
  double releaseStep_;
  double decayFactor_;
  double decayLevel_ = 1.0;
};

}  // namespace

SynthBuffer::SynthBuffer(double seconds, int sampleRate)
    : data_(static_cast<size_t>(std::max(0.0, seconds) * sampleRate + 0.5), 0.0f), rate_(sampleRate) {}

float SynthBuffer::SinCycles(double cycles) { return Sine()(cycles - std::floor(cycles)); }

// The result can equal size(), so it serves as a count or end position but not always as an index.
int SynthBuffer::At(double seconds) const {
  long long i = std::llround(seconds * rate_);
  return static_cast<int>(std::clamp<long long>(i, 0, static_cast<long long>(data_.size())));
}

template <Wave W>
void SynthBuffer::ToneLoop(const ToneSpec& tone) {
  // At() is not used here, since clamping a negative start would move the note instead of cutting
  // off its beginning.
  const int first = static_cast<int>(std::llround(tone.start * rate_));
  const int count = static_cast<int>(std::llround(tone.length * rate_));
  const double f1 = tone.freqEnd > 0.0 ? tone.freqEnd : tone.freq;
  const double glide = tone.glideTime > 0.0 ? tone.glideTime : tone.length;
  // The glide is exponential: one constant factor per sample until it is done.
  const int glideSamples = static_cast<int>(glide * rate_);
  // The factor is the N-th root of the frequency ratio: 440 to 880 Hz over 48000 samples
  // multiplies by exp(ln 2 / 48000) each time. The lower bound of 1 avoids dividing by zero.
  const double glideStep = f1 != tone.freq ? std::exp(std::log(f1 / tone.freq) / std::max(1.0, glide * rate_)) : 1.0;
  const double vibratoStep = tone.vibratoHz / rate_;
  const SineTable& sine = Sine();
  Envelope env(rate_, tone.length, tone.attack, tone.decay, tone.release);
  double phase = tone.phase - std::floor(tone.phase);
  double vibratoPhase = 0.0;
  double f = tone.freq;
  const double invRate = 1.0 / rate_;
  const int end = std::min(count, size() - first);  // the rest would fall off the buffer
  for (int i = 0; i < end; ++i) {
    double fi = f;
    if (tone.vibratoDepth != 0.0) {
      // Vibrato bends only the copy fi, so the glide in f does not accumulate it.
      fi *= 1.0 + tone.vibratoDepth * sine(vibratoPhase);
      vibratoPhase += vibratoStep;
      vibratoPhase -= std::floor(vibratoPhase);
    }
    if (i < glideSamples) f *= glideStep;
    // Capped at half a cycle per sample, which also lets the single subtraction below suffice to
    // wrap the phase.
    const double dt = std::min(0.5, fi * invRate);
    const double e = env.Next(i);
    const int at = first + i;
    // Samples before the buffer are not written, yet envelope and phase still advance, so the
    // audible part enters in the right state.
    if (at >= 0) data_[static_cast<size_t>(at)] += static_cast<float>(tone.amp * e * Oscillate<W>(phase, dt));
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
}

void SynthBuffer::AddTone(const ToneSpec& tone) {
  // The negated test also turns away NaN; the glide's logarithm needs a positive frequency.
  if (tone.length <= 0.0 || !(tone.freq > 0.0)) return;
  switch (tone.wave) {
    case Wave::Sine: return ToneLoop<Wave::Sine>(tone);
    case Wave::Triangle: return ToneLoop<Wave::Triangle>(tone);
    case Wave::Square: return ToneLoop<Wave::Square>(tone);
    case Wave::Saw: return ToneLoop<Wave::Saw>(tone);
  }
}

void SynthBuffer::AddNoise(double start, double length, float amp, Random& rng, double attack, double decay,
                           double release) {
  const int first = static_cast<int>(std::llround(start * rate_));
  const int count = static_cast<int>(std::llround(length * rate_));
  Envelope env(rate_, length, attack, decay, release);
  for (int i = 0; i < count; ++i) {
    // A value is drawn even for samples outside the buffer, so the generator advances by the same
    // amount wherever the noise lands.
    const double n = rng.Value() * 2.0 - 1.0;
    const double e = env.Next(i);
    const int at = first + i;
    if (at >= 0 && at < size()) data_[static_cast<size_t>(at)] += static_cast<float>(amp * e * n);
  }
}

void SynthBuffer::Mix(const SynthBuffer& other, double at, float gain, bool wrap) {
  const int first = static_cast<int>(std::llround(at * rate_));
  const int n = size();
  // An empty buffer would make the modulo below divide by zero.
  if (n == 0) return;
  for (int i = 0; i < other.size(); ++i) {
    int j = first + i;
    if (wrap) {
      j %= n;
      // In C++ the remainder keeps the sign: with n = 100, j = -30 stays -30 and becomes 70.
      if (j < 0) j += n;
    } else if (j < 0 || j >= n) {
      continue;
    }
    data_[static_cast<size_t>(j)] += gain * other[i];
  }
}

// Expects coefficients already divided by a0. The history starts at zero on each call, so the
// first samples carry a settling transient.
void SynthBuffer::Biquad(double b0, double b1, double b2, double a1, double a2) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& s : data_) {
    const double x = s;
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    s = static_cast<float>(y);
  }
}

void SynthBuffer::LowPass(double cutoffHz, double q) {
  // The clamp keeps the cutoff below half the sample rate, at 48 kHz within 10 to 21600 Hz. q must
  // not be 0.
  const double w = 2.0 * kPi * std::clamp(cutoffHz, 10.0, rate_ * 0.45) / rate_;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
  Biquad((1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0);
}

void SynthBuffer::HighPass(double cutoffHz, double q) {
  const double w = 2.0 * kPi * std::clamp(cutoffHz, 10.0, rate_ * 0.45) / rate_;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
  Biquad((1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0);
}

void SynthBuffer::BandPass(double centerHz, double q) {
  const double w = 2.0 * kPi * std::clamp(centerHz, 10.0, rate_ * 0.45) / rate_;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
  Biquad(alpha / a0, 0.0, -alpha / a0, -2.0 * c / a0, (1.0 - alpha) / a0);
}

void SynthBuffer::SweepLowPass(double fromHz, double toHz, double startSec, double endSec, double q) {
  // b is at least a + 1, so the division by b - a is never by zero.
  const int a = At(startSec), b = std::max(a + 1, At(endSec));
  // Both frequencies must be positive. Halfway from 200 to 3200 Hz the cutoff is 800 Hz, the
  // geometric mean.
  const double ratio = std::log(toHz / fromHz);
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  for (int i = 0; i < size(); ++i) {
    // Sample 0 sets the coefficients before their first use; the filter history runs on across
    // blocks, so updates do not restart it.
    if (i % 32 == 0) {  // coefficients follow the sweep in small blocks
      const double u = std::clamp(static_cast<double>(i - a) / (b - a), 0.0, 1.0);
      const double f = std::clamp(fromHz * std::exp(ratio * u), 10.0, rate_ * 0.45);
      const double w = 2.0 * kPi * f / rate_;
      const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
      b0 = (1.0 - c) / 2.0 / a0;
      b1 = (1.0 - c) / a0;
      b2 = b0;
      a1 = -2.0 * c / a0;
      a2 = (1.0 - alpha) / a0;
    }
    const double x = data_[static_cast<size_t>(i)];
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    data_[static_cast<size_t>(i)] = static_cast<float>(y);
  }
}

void SynthBuffer::Saturate(float drive) {
  if (drive <= 0.0f) return;
  // Dividing by tanh(drive) keeps full scale at full scale; with drive 2, an input of 0.5 becomes
  // about 0.79.
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : data_) s = std::tanh(drive * s) * norm;
}

void SynthBuffer::Gain(float gain) {
  for (float& s : data_) s *= gain;
}

void SynthBuffer::Normalize(float peak) {
  float m = 0.0f;
  for (float s : data_) m = std::max(m, std::fabs(s));
  if (m > 0.0f) Gain(peak / m);
}

void SynthBuffer::DropStart(double seconds) {
  data_.erase(data_.begin(), data_.begin() + At(seconds));
}

void SynthBuffer::FadeIn(double seconds) {
  const int n = At(seconds);
  for (int i = 0; i < n; ++i) data_[static_cast<size_t>(i)] *= static_cast<float>(i) / n;
}

void SynthBuffer::FadeOut(double seconds) {
  const int n = At(seconds);
  const int total = size();
  // Counts back from the end, so the last sample becomes 0.
  for (int i = 0; i < n; ++i) data_[static_cast<size_t>(total - 1 - i)] *= static_cast<float>(i) / n;
}

void SynthBuffer::CrossfadeLoop(double loopSeconds, double fadeSeconds) {
  const int loop = At(loopSeconds);
  // The fade can use only samples that exist beyond the loop point.
  const int fade = std::min(At(fadeSeconds), size() - loop);
  for (int i = 0; i < fade; ++i) {
    const double u = (i + 0.5) / fade;
    const double in = std::sin(0.5 * kPi * u), out = std::cos(0.5 * kPi * u);
    // The start begins almost entirely as the sample that followed the loop's end, then gives way
    // to its own material; the squared weights sum to 1.
    data_[static_cast<size_t>(i)] =
        static_cast<float>(data_[static_cast<size_t>(i)] * in + data_[static_cast<size_t>(loop + i)] * out);
  }
  data_.resize(static_cast<size_t>(loop));
}

void SynthBuffer::WrapLoop(double loopSeconds) {
  const int loop = At(loopSeconds);
  if (loop <= 0) return;
  // The modulo lets a tail longer than the loop wrap repeatedly: with a loop of 100, sample 250
  // lands on 50.
  for (int i = loop; i < size(); ++i) data_[static_cast<size_t>(i % loop)] += data_[static_cast<size_t>(i)];
  data_.resize(static_cast<size_t>(loop));
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate_;
  clip->samples = data_;
  return clip;
}

}  // namespace fr
