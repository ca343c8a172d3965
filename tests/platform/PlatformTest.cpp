// The SDL-backed device pieces: the speakers' open failure and playback on SDL's dummy driver,
// and haptics without a game controller.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SdlAudioDevice.h"
#include "tests/audio/AudioTestKit.h"

namespace fr {
namespace {

using testkit::ConstantClip;

TEST(SdlAudioDeviceTest, OpeningTheSpeakersWithoutADeviceFailsAndKeepsTheSilentDevice) {
  // No audio driver has this name, so opening fails even on a machine with speakers. Override
  // priority makes the hint win over an SDL_AUDIODRIVER environment variable.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
  LogCapture cap;
  World world;
  AudioMixer& mixer = AudioMixer::Of(world);
  EXPECT_FALSE(SdlAudioDevice::OpenOn(mixer));
  EXPECT_STREQ(mixer.device().name(), "silent");
  bool logged = false;
  // Only the start of the message is compared, so the text after the colon may vary.
  for (const std::string& text : cap.Texts(LogLevel::Error))
    logged = logged || text.rfind("Audio device could not be opened: ", 0) == 0;
  EXPECT_TRUE(logged);
  // SDL hints are process-wide; left set, this one would reach later tests.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(SdlAudioDeviceTest, TheSpeakersPlayThroughSdlAndTheClockStaysTheWorlds) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  World world;
  AudioMixer& mixer = AudioMixer::Of(world);
  ASSERT_TRUE(SdlAudioDevice::OpenOn(mixer)) << "SDL's dummy driver should always open";
  EXPECT_STREQ(mixer.device().name(), "sdl");
  VoiceId v = mixer.Play(ConstantClip(0.5, 0.5f));
  // 0.45 s of world time is short of the clip's 0.5 s; the next 0.05 s reaches its end.
  world.RunFor(0.45);
  EXPECT_TRUE(mixer.IsPlaying(v));
  world.RunFor(0.05);
  EXPECT_FALSE(mixer.IsPlaying(v));
  // Null brings back the silent device, so device() still has one to return.
  mixer.SetDevice(nullptr);  // closes SDL's device
  EXPECT_STREQ(mixer.device().name(), "silent");
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(HapticsTest, WithoutAGameControllerLogsOneInfoLine) {
  LogCapture cap;
  Haptics::Vibrate(50);
  Haptics::Vibrate(0);
  Haptics::Vibrate(-3);
  // Comparing the whole list also proves that the zero and negative durations log nothing at Info
  // level.
  EXPECT_EQ(cap.Texts(LogLevel::Info), std::vector<std::string>{"Haptics: vibrate 50 ms"});
}

}  // namespace
}  // namespace fr
