#pragma once
// The headless output: plays nothing, but the mixer's clock advances with the world's frames, so
// isPlaying and the ends of clips are exact.
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace fr {

class SilentDevice final : public AudioDevice {
 public:
  bool wantsSamples() const override { return false; }
  void Submit(const float* stereo, int frames) override;
  const char* name() const override { return "silent"; }
  // Frames the mixer has advanced through this device so far.
  int64_t framesPlayed() const { return framesPlayed_; }

 private:
  int64_t framesPlayed_ = 0;
};

}  // namespace fr
