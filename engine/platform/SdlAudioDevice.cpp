/*
 * Connects the engine's mixed audio to an SDL output device. Submit writes frames into the ring
 * and SDL's callback reads them out, so the ring is the state both sides share.
 */
#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace fr {

SdlAudioDevice::SdlAudioDevice() : ring_(AudioMixer::kSampleRate / 2, kCushionFrames, kMaxQueuedFrames) {}

bool SdlAudioDevice::OpenOn(AudioMixer& mixer) {
  std::unique_ptr<SdlAudioDevice> device = Open();
  if (!device) return false;
  mixer.SetDevice(std::move(device));
  return true;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("Audio device could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  // Created before the device is opened because SDL gets its address as userdata; moving the
  // unique_ptr later doesn't change that address.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->device_ == 0) {
    Log::Error(std::string("Audio device could not be opened: ") + SDL_GetError());
    // Needed here because the destructor returns early when device_ is 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio device opened: ") + (driver ? driver : "unknown"));
  // SDL opens devices paused; the callback starts running from here.
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // returns once the callback has finished
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  // A stereo frame is two floats, 8 bytes, so a request for 8192 bytes reads 1024 frames.
  static_cast<SdlAudioDevice*>(self)->ring_.Read(reinterpret_cast<float*>(stream),
                                                 bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace fr
