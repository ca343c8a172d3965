// Volume groups: the player's music, effects and siren volumes scale what their sources play; a
// volume of 0 silences without touching the mute switch or stopping the source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"

namespace fr {
namespace {

// The loudest sample of one looping source in `bus` with `setting` set to `volume`.
float Peak(const char* bus, const char* setting, double volume, AudioSource** keep = nullptr) {
  World world;
  Settings::Of(world).Set(setting, volume);
  AudioSource* a = world.CreateObject("Source")->AddComponent<AudioSource>();
  a->bus = bus;
  a->clip = ClipLibrary::Of(world).Find("siren");
  a->loop = true;
  a->Play();
  world.Step(1.0 / 60.0);
  std::vector<float> out(4096 * 2);
  AudioMixer::Of(world).Mix(out.data(), 4096);
  EXPECT_FALSE(a->mute);
  EXPECT_TRUE(a->isPlaying());
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(GroupVolumeTest, EachGroupFollowsItsOwnSetting) {
  const float full = Peak("music", "audio.music_volume", 1.0);
  ASSERT_GT(full, 0.05f);
  EXPECT_NEAR(Peak("music", "audio.music_volume", 0.5) / full, 0.5f, 0.05f);
  EXPECT_EQ(Peak("siren", "audio.siren_volume", 0.0), 0.0f);
  EXPECT_NEAR(Peak("siren", "audio.music_volume", 0.0) / full, 1.0f, 0.05f);  // another group's setting
  EXPECT_NEAR(Peak("", "audio.effects_volume", 0.3) / full, 0.3f, 0.05f);     // no bus: an effect
}

TEST(GroupVolumeTest, AChangedSettingReachesPlayingVoices) {
  World world;
  AudioSource* a = world.CreateObject("Music")->AddComponent<AudioSource>();
  a->bus = "music";
  a->clip = ClipLibrary::Of(world).Find("siren");
  a->loop = true;
  a->Play();
  world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(AudioMixer::Of(world).GroupVolume("music"), 1.0f);
  Settings::Of(world).Set("audio.music_volume", 0.25);
  world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(AudioMixer::Of(world).GroupVolume("music"), 0.25f);
  EXPECT_TRUE(a->isPlaying());
}

}  // namespace
}  // namespace fr
