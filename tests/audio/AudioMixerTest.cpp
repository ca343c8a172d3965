// The mixer on its own: the clock against world frames, mixing (sum, headroom and limiter,
// interpolation, other sample rates), the level of a loud game mix, stop fades and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/SilentDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/audio/AudioTestKit.h"

namespace fr {
namespace {

using testkit::ConstantClip;
using testkit::RampClip;

// The device must have played exactly the rounded length of the run, whatever the frame time. At
// 144 frames per second a world frame is 48000 / 144 = 333.33 audio frames; dropping the fraction
// each time would give 479520 after 10 seconds instead of 480000. The cases with a time scale of 0
// and 0.5 expect the full count too, so the clock follows unscaled time.
TEST(AudioMixerTest, TheClockFollowsWorldFramesWithoutDrift) {
  struct Case {
    double frame;
    double seconds;
    float timeScale;
  };
  for (const Case& c : {Case{1.0 / 60.0, 10.0, 1.0f}, Case{1.0 / 144.0, 10.0, 1.0f}, Case{1.0 / 30.0, 10.0, 0.0f},
                        Case{0.007, 7.0, 0.5f},
                        Case{0.5, 10.0, 1.0f}}) {  // frames longer than maximumDeltaTime count in full
    World world;
    world.time().timeScale = c.timeScale;
    AudioMixer& mixer = AudioMixer::Of(world);
    world.RunFor(c.seconds, c.frame);
    // The cast is to a reference, so it throws and fails the test if the world's mixer has some
    // other device.
    const auto& silent = dynamic_cast<const SilentDevice&>(mixer.device());
    EXPECT_EQ(silent.framesPlayed(), std::llround(c.seconds * AudioMixer::kSampleRate)) << "frame " << c.frame;
    EXPECT_EQ(mixer.framesAdvanced(), silent.framesPlayed());
  }
}

TEST(AudioMixerTest, AMixerAddedMidRunStartsItsClockThen) {
  World world;
  world.RunFor(3.0);
  AudioMixer& mixer = AudioMixer::Of(world);
  world.RunFor(1.0);
  // One second at 48000 frames per second. The three seconds before the mixer existed are not
  // caught up.
  EXPECT_EQ(mixer.framesAdvanced(), 48000);
}

// Asking twice for the same world must give the same mixer, while two worlds must not share one.
// The device it starts with is the silent one.
TEST(AudioMixerTest, OfAddsOneMixerPerWorld) {
  World a, b;
  EXPECT_EQ(&AudioMixer::Of(a), &AudioMixer::Of(a));
  EXPECT_NE(&AudioMixer::Of(a), &AudioMixer::Of(b));
  EXPECT_STREQ(AudioMixer::Of(a).device().name(), "silent");
}

// Mix with a null buffer moves the voices on without producing samples. Both paths must agree on
// when a voice ends and on its position, or what the game sees would depend on whether sound is
// being rendered.
TEST(AudioMixerTest, MixingAndAdvancingOnlyLeaveVoicesInTheSameState) {
  // Neither the clip length of 10007 nor the block of 777 divides the other, so ends and loop
  // points fall in the middle of blocks.
  auto clip = RampClip(10007);
  AudioMixer mixing, counting;
  std::vector<VoiceId> a, b;
  for (float pitch : {1.0f, 1.37f, 0.61f, 2.5f}) {
    for (bool loop : {false, true}) {
      a.push_back(mixing.Play(clip, 0.5f, pitch, loop));
      b.push_back(counting.Play(clip, 0.5f, pitch, loop));
    }
  }
  std::vector<float> out(2 * 777);
  for (int block = 0; block < 40; ++block) {
    mixing.Mix(out.data(), 777);
    counting.Mix(nullptr, 777);
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(mixing.IsPlaying(a[i]), counting.IsPlaying(b[i])) << "voice " << i << " block " << block;
      ASSERT_DOUBLE_EQ(mixing.Time(a[i]), counting.Time(b[i])) << "voice " << i << " block " << block;
    }
  }
  // 40 blocks are 31080 frames. The slowest voice, at pitch 0.61, needs about 16405 to get through
  // the clip, so the four that do not loop have ended by now.
  EXPECT_EQ(mixing.playingCount(), 4) << "the looping voices remain";
}

TEST(AudioMixerTest, TinyClipsAtAnyPitchReadOnlyTheirOwnSamples) {
  // A ramp clip holds values in [0, 1): any read outside it or any bad interpolation shows up as
  // an output outside that range (and under the sanitizers as an error).
  for (int length : {1, 2, 3, 7}) {
    // The extremes matter most with the shortest clips. At pitch 100 a single output frame moves
    // on by 100 samples, so a loop of one sample has to wrap many times over in one step.
    for (float pitch : {0.01f, 0.3f, 1.0f, 1.5f, 7.9f, 100.0f}) {
      for (bool loop : {false, true}) {
        for (int block : {1, 13, 800}) {
          AudioMixer mixing, counting;
          VoiceId a = mixing.Play(RampClip(length), 1.0f, pitch, loop);
          VoiceId b = counting.Play(RampClip(length), 1.0f, pitch, loop);
          std::vector<float> out(2 * static_cast<size_t>(block));
          for (int i = 0; i < 5; ++i) {
            mixing.Mix(out.data(), block);
            counting.Mix(nullptr, block);
            for (float s : out) {
              ASSERT_TRUE(s >= 0.0f && s <= 1.0f) << length << " " << pitch << " " << block;
            }
            ASSERT_EQ(mixing.IsPlaying(a), counting.IsPlaying(b));
            ASSERT_DOUBLE_EQ(mixing.Time(a), counting.Time(b));
          }
          if (loop) {
            EXPECT_TRUE(mixing.IsPlaying(a)) << "a loop never ends";
          }
        }
      }
    }
  }
}

// Three levels in turn: 0.25 + 0.5 = 0.75, scaled by the headroom alone; then 1.65, which must
// come out above the knee but below its plain scaled value; then 1.65 - 4 = -2.35, which must be
// held within the ceiling on the negative side. The clips last a second and 300 frames are mixed
// in total, so earlier voices are still sounding.
TEST(AudioMixerTest, SumsVoicesIntoBothChannelsWithHeadroomAndLimits) {
  AudioMixer mixer;
  mixer.Play(ConstantClip(1.0, 0.25f));
  mixer.Play(ConstantClip(1.0, 0.5f));
  std::vector<float> out(2 * 100);
  mixer.Mix(out.data(), 100);
  EXPECT_FLOAT_EQ(out[0], 0.75f * AudioMixer::kHeadroom);
  EXPECT_FLOAT_EQ(out[1], 0.75f * AudioMixer::kHeadroom);
  mixer.Play(ConstantClip(1.0, 0.9f));
  mixer.Mix(out.data(), 100);
  // Samples alternate left and right, so 198 and 199 are the two channels of the last of the 100
  // frames.
  EXPECT_GT(out[198], SoftLimiter::kKnee) << "limited, not silenced";
  EXPECT_LT(out[198], 1.65f * AudioMixer::kHeadroom) << "limited";
  mixer.Play(ConstantClip(1.0, -1.0f));
  mixer.Play(ConstantClip(1.0, -1.0f));
  mixer.Play(ConstantClip(1.0, -1.0f));
  mixer.Play(ConstantClip(1.0, -1.0f));
  mixer.Mix(out.data(), 100);
  EXPECT_LT(out[199], -SoftLimiter::kKnee);
  EXPECT_GE(out[199], -SoftLimiter::kCeiling) << "never at full scale";
}

// Peak and RMS of the left channel of 3 s of output, mixed in world-frame blocks.
struct Level {
  float peak = 0.0f;
  double rms = 0.0;
  int nearFullScale = 0;  // samples at 0.99 or more
};
// 180 blocks of 800 frames are 144000 frames, or 3 s, with a block as long as a world frame at 60
// per second. If a vector is passed, the left samples are appended to it for comparison one by
// one. The mixer moves on, so a second call would measure the following 3 s.
Level MixAndMeasure(AudioMixer& mixer, std::vector<float>* left = nullptr) {
  constexpr int kBlock = 800, kBlocks = 180;
  std::vector<float> out(2 * kBlock);
  Level level;
  double sum = 0.0;
  for (int b = 0; b < kBlocks; ++b) {
    mixer.Mix(out.data(), kBlock);
    for (int j = 0; j < kBlock; ++j) {
      const float s = out[2 * static_cast<size_t>(j)];
      level.peak = std::max(level.peak, std::fabs(s));
      level.nearFullScale += std::fabs(s) >= 0.99f ? 1 : 0;
      sum += static_cast<double>(s) * s;
      if (left) left->push_back(s);
    }
  }
  level.rms = std::sqrt(sum / (kBlock * kBlocks));
  return level;
}

TEST(AudioMixerTest, EightLoudEffectsAndTheMusicStayClearOfFullScale) {
  // The game's own clips, every effect at full volume and looping (the worst case), the music at
  // the volume of the mission scenes' music source.
  AudioMixer mixer;
  // Each Play is asserted, since a clip that failed to start would make the mix quieter and the
  // limits below easier to meet.
  for (const char* name : {"siren", "water", "extinguisher", "crane", "horn1", "bell", "glass_break", "transform"})
    ASSERT_TRUE(mixer.Play(ClipLibrary::Synthesize(name), 1.0f, 1.0f, true).valid()) << name;
  ASSERT_TRUE(mixer.Play(ClipLibrary::Synthesize("music1"), 0.5f, 1.0f, true).valid());
  Level level = MixAndMeasure(mixer);
  EXPECT_LE(level.peak, 0.95f);
  EXPECT_EQ(level.nearFullScale, 0);
  // The RMS is bounded on both sides: a limiter that merely crushed the mix would pass the peak
  // check but fail the minimum.
  EXPECT_LE(level.rms, 0.35);
  EXPECT_GE(level.rms, 0.15) << "turned down, not drowned";
}

TEST(AudioMixerTest, OneLoudEffectPassesTheLimiterUntouched) {
  // The siren (peak 0.8) with the headroom stays below the knee: the output is the clip scaled.
  std::shared_ptr<const AudioClip> siren = ClipLibrary::Synthesize("siren");
  AudioMixer mixer;
  mixer.Play(siren, 1.0f, 1.0f, true);
  std::vector<float> left;
  Level level = MixAndMeasure(mixer, &left);
  // The index wraps because the siren loops within the 3 s. At pitch 1 each output frame is one
  // clip sample, so the values can be compared directly, and any bending by the limiter would
  // show.
  for (size_t i = 0; i < left.size(); ++i)
    ASSERT_FLOAT_EQ(left[i], siren->samples[i % siren->samples.size()] * AudioMixer::kHeadroom) << i;
  EXPECT_NEAR(level.peak, 0.4f, 0.01f);
  EXPECT_GE(level.rms, 0.25);
}

TEST(AudioMixerTest, PitchInterpolatesBetweenSamples) {
  AudioMixer mixer;
  auto clip = RampClip(1000);  // sample i = i / 1000
  mixer.Play(clip, 1.0f, 0.5f);
  std::vector<float> out(2 * 8);
  mixer.Mix(out.data(), 8);
  // At half speed frame j reads position j / 2. Frame 3 lies halfway between samples 1 and 2, so
  // 0.001 and 0.002 give 0.0015 before the headroom.
  for (int j = 0; j < 8; ++j) EXPECT_NEAR(out[2 * j], j * 0.5 / 1000.0 * AudioMixer::kHeadroom, 1e-6) << j;
}

TEST(AudioMixerTest, ClipsOfOtherSampleRatesLastTheirLength) {
  AudioMixer mixer;
  // Half a second at 22050 Hz is 11025 samples, which must still take 24000 output frames. After
  // 23999 the voice is playing, and two more carry it past its end.
  VoiceId v = mixer.Play(ConstantClip(0.5, 0.5f, 22050));
  mixer.Mix(nullptr, 23999);
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_NEAR(mixer.Time(v), 23999.0 / 48000.0, 1e-4);
  mixer.Mix(nullptr, 2);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(AudioMixerTest, StopEndsAtOnceButFadesTheSoundOut) {
  std::vector<float> captured;
  AudioMixer mixer(std::make_unique<testkit::CaptureDevice>(&captured));
  std::vector<float> out(2 * 1000);
  VoiceId v = mixer.Play(ConstantClip(1.0, 0.5f), 1.0f, 1.0f, true);
  mixer.Mix(out.data(), 1000);
  // For the caller the voice is gone at once: not playing, not counted, time 0. Its sound still
  // runs through the next Mix, falling to zero over kRampFrames, because a sudden jump to silence
  // would be heard as a click.
  mixer.Stop(v);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(mixer.playingCount(), 0);
  EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);
  mixer.Mix(out.data(), 1000);
  EXPECT_GT(out[0], 0.45f * AudioMixer::kHeadroom) << "no click: the first sample after the stop is still near the old level";
  // The fade may not rise anywhere, and its last frame must already be at zero.
  for (int j = 1; j < AudioMixer::kRampFrames; ++j) EXPECT_LE(out[2 * j], out[2 * (j - 1)]);
  EXPECT_NEAR(out[2 * (AudioMixer::kRampFrames - 1)], 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(out[2 * 999], 0.0f);
  mixer.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "the faded voice is gone";
}

// Blocks of 480 frames are 0.01 s. A pause silences the voice from the first frame and holds its
// time at 0.01; resuming carries on from there at full level and reaches 0.02. While paused it
// does not count as playing, so callers need IsPaused to tell it from a finished voice.
TEST(AudioMixerTest, PausedVoicesHoldAndStayOutOfTheMix) {
  AudioMixer mixer;
  VoiceId v = mixer.Play(ConstantClip(1.0, 0.5f));
  std::vector<float> out(2 * 480);
  mixer.Mix(out.data(), 480);
  mixer.SetPaused(v, true);
  EXPECT_TRUE(mixer.IsPaused(v));
  EXPECT_FALSE(mixer.IsPlaying(v));
  mixer.Mix(out.data(), 480);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_DOUBLE_EQ(mixer.Time(v), 0.01);
  mixer.SetPaused(v, false);
  mixer.Mix(out.data(), 480);
  EXPECT_FLOAT_EQ(out[0], 0.5f * AudioMixer::kHeadroom);
  EXPECT_DOUBLE_EQ(mixer.Time(v), 0.02);
}

TEST(AudioMixerTest, BadInputIsRefusedOrHeldWithoutHarm) {
  AudioMixer mixer;
  // Has samples but a rate of zero, so no playing speed could be worked out from it. Together with
  // a null clip and one without samples it must give an invalid id.
  auto noRate = std::make_shared<AudioClip>();
  noRate->samples.assign(100, 0.5f);
  noRate->sampleRate = 0;
  EXPECT_FALSE(mixer.Play(nullptr).valid());
  EXPECT_FALSE(mixer.Play(std::make_shared<AudioClip>()).valid());
  EXPECT_FALSE(mixer.Play(noRate).valid());

  VoiceId nanPitch = mixer.Play(ConstantClip(0.1), 1.0f, std::nanf(""));
  VoiceId nanVolume = mixer.Play(ConstantClip(0.1, 0.5f), std::nanf(""));
  std::vector<float> out(2 * 9600);
  // Twice the length of the 0.1 s clips, which is 4800 frames. The voice with a NaN pitch stays at
  // position 0 and counts as playing, while the one with a NaN volume runs out as usual.
  mixer.Mix(out.data(), 9600);
  EXPECT_TRUE(mixer.IsPlaying(nanPitch)) << "held where it is";
  EXPECT_DOUBLE_EQ(mixer.Time(nanPitch), 0.0);
  EXPECT_FALSE(mixer.IsPlaying(nanVolume)) << "ran to its end, silently";
  // One NaN added to the sum would spoil the output of the other voices as well, so it must not
  // get that far.
  EXPECT_FALSE(std::isnan(out[100]));

  VoiceId stale{0, 12345};
  mixer.Stop(stale);
  mixer.SetPaused(stale, true);
  EXPECT_FALSE(mixer.IsPlaying(stale));
  EXPECT_FALSE(mixer.IsPaused(stale));
}

TEST(AudioMixerTest, AStaleIdDoesNotReachTheVoiceThatReusedItsSlot) {
  AudioMixer mixer;
  VoiceId first = mixer.Play(ConstantClip(0.01));
  // Exactly the clip's length, 0.01 s at 48000 Hz, so the voice ends and its slot becomes free.
  mixer.Mix(nullptr, 480);
  EXPECT_FALSE(mixer.IsPlaying(first));
  VoiceId second = mixer.Play(ConstantClip(1.0));
  // Makes sure the slot really was reused, without which the rest would prove nothing. The two ids
  // share an index, so stopping the first spares the second only if an id is matched by more than
  // that index.
  EXPECT_EQ(second.index, first.index);
  mixer.Stop(first);
  EXPECT_TRUE(mixer.IsPlaying(second));
}

}  // namespace
}  // namespace fr
