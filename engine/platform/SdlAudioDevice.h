#pragma once
// The speakers, through SDL2's audio callback (48 kHz, stereo, float; SDL converts when the card
// wants another format). The main thread queues each frame's mix in an AudioRing; the callback
// pulls from it, waiting for a cushion of about 43 ms after start and after running dry, and the
// queue is held under 200 ms so latency stays bounded.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRing.h"

namespace fr {

class AudioMixer;

class SdlAudioDevice final : public AudioDevice {
 public:
  // Frames the callback waits for before it starts (or restarts after running dry).
  static constexpr int kCushionFrames = 2048;
  // Queued frames above which the oldest are dropped.
  static constexpr int kMaxQueuedFrames = 9600;

  // Initialises SDL's audio subsystem and opens the default output device. Null, with the error
  // "Audio device could not be opened: <SDL's reason>" logged, when there is none.
  static std::unique_ptr<SdlAudioDevice> Open();
  // Switches the mixer to the speakers; false, with the error logged and the mixer's current
  // device kept, when no audio device can be opened.
  static bool OpenOn(AudioMixer& mixer);
  // Stops the callback, closes the device and releases the audio subsystem.
  ~SdlAudioDevice() override;

  bool wantsSamples() const override { return true; }
  void Submit(const float* stereo, int frames) override { ring_.Write(stereo, frames); }
  const char* name() const override { return "sdl"; }
  // The queue the callback reads (for diagnostics).
  const AudioRing& ring() const { return ring_; }

 private:
  SdlAudioDevice();
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  AudioRing ring_;
};

}  // namespace fr
