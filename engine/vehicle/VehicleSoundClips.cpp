/*
 * Computes the samples of four vehicle sounds from sine waves and seeded noise. Each accessor
 * fills its clip inside a function-local static on the first call, so later calls return the same
 * pointer and no caller sees a half-filled clip. The two loops last one second and use
 * whole-number frequencies, while the two one-shots fade out exponentially.
 */
#include "engine/vehicle/VehicleSoundClips.h"

#include <cmath>
#include <cstdint>

namespace fr {
namespace {

constexpr int kRate = 48000;
constexpr float kTwoPi = 6.28318530718f;

// Deterministic white noise in -1..1.
struct Noise {
  uint32_t state = 0x2545F491u;
  // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, so the
  // result can reach -1 but never 1.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

std::shared_ptr<AudioClip> Make(const char* name, double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  clip->samples.resize(static_cast<size_t>(seconds * kRate));
  return clip;
}

}  // namespace

std::shared_ptr<const AudioClip> VehicleSoundClips::Engine() {
  static const std::shared_ptr<const AudioClip> clip = [] {
    auto c = Make("vehicle_engine", 1.0);
    // Whole numbers of cycles per second keep the loop seamless.
    for (size_t i = 0; i < c->samples.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float v = 0.5f * std::sin(kTwoPi * 55.0f * t) + 0.25f * std::sin(kTwoPi * 110.0f * t) +
                0.12f * std::sin(kTwoPi * 165.0f * t) + 0.08f * std::sin(kTwoPi * 30.0f * t);
      // The four amplitudes add up to 0.95, so a scaled sample stays within 0.57 of zero.
      c->samples[i] = 0.6f * v;
    }
    return c;
  }();
  return clip;
}

std::shared_ptr<const AudioClip> VehicleSoundClips::Gear() {
  static const std::shared_ptr<const AudioClip> clip = [] {
    auto c = Make("vehicle_gear", 0.15);
    Noise n;
    for (size_t i = 0; i < c->samples.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Decays to about exp(-6) = 0.0025 by the end of the 0.15 s, so the clip does not stop with
      // a step.
      float env = std::exp(-t * 40.0f);
      c->samples[i] = env * (0.6f * std::sin(kTwoPi * 180.0f * t) + 0.3f * n.Next());
    }
    return c;
  }();
  return clip;
}

std::shared_ptr<const AudioClip> VehicleSoundClips::Skid() {
  static const std::shared_ptr<const AudioClip> clip = [] {
    auto c = Make("vehicle_skid", 1.0);
    Noise n;
    for (size_t i = 0; i < c->samples.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // The inner sine swings the phase, so the pitch wavers by 0.8 × 7 = 5.6 Hz around 900 Hz.
      // Both frequencies must stay whole numbers, or the tone would jump where the loop restarts.
      c->samples[i] = 0.35f * std::sin(kTwoPi * 900.0f * t + 0.8f * std::sin(kTwoPi * 7.0f * t)) + 0.1f * n.Next();
    }
    return c;
  }();
  return clip;
}

std::shared_ptr<const AudioClip> VehicleSoundClips::Crash() {
  static const std::shared_ptr<const AudioClip> clip = [] {
    auto c = Make("vehicle_crash", 0.6);
    Noise n;
    for (size_t i = 0; i < c->samples.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      c->samples[i] = std::exp(-t * 8.0f) * (0.7f * std::sin(kTwoPi * 60.0f * t) + 0.5f * n.Next());
    }
    return c;
  }();
  return clip;
}

}  // namespace fr
