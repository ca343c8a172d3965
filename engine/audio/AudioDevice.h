#pragma once
// Where the mixer's output goes once per world frame: the speakers, nowhere, or a test's buffer.
#include <cstdint>

namespace fr {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // False for a device that needs only the clock: the mixer then advances its voices exactly as it
  // would when mixing, without computing samples, and hands Submit a null pointer.
  virtual bool wantsSamples() const = 0;
  // Takes `frames` interleaved stereo frames at AudioMixer::kSampleRate (null: that much silence).
  // Called on the main thread, once per world frame that advanced the audio clock.
  virtual void Submit(const float* stereo, int frames) = 0;
  // Short name for logs and diagnostics.
  virtual const char* name() const = 0;
};

}  // namespace fr
