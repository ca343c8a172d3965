#pragma once
// Small helpers shared by the audio tests: clips made of known samples and a device that keeps
// everything the mixer hands it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace fr::testkit {

// A clip of `seconds` holding `value` in every sample.
inline std::shared_ptr<const AudioClip> ConstantClip(double seconds, float value = 0.5f, int rate = 48000,
                                                     std::string name = "constant") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->samples.assign(static_cast<size_t>(seconds * rate + 0.5), value);
  return clip;
}

// A clip whose sample i holds i / size (a rising ramp).
inline std::shared_ptr<const AudioClip> RampClip(int samples, int rate = 48000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "ramp";
  clip->sampleRate = rate;
  for (int i = 0; i < samples; ++i) clip->samples.push_back(static_cast<float>(i) / samples);
  return clip;
}

// Records the left channel of every frame it is given.
class CaptureDevice final : public AudioDevice {
 public:
  explicit CaptureDevice(std::vector<float>* out) : out_(out) {}
  bool wantsSamples() const override { return true; }
  void Submit(const float* stereo, int frames) override {
    for (int i = 0; i < frames; ++i) out_->push_back(stereo ? stereo[2 * i] : 0.0f);
  }
  const char* name() const override { return "capture"; }

 private:
  std::vector<float>* out_;
};

}  // namespace fr::testkit
