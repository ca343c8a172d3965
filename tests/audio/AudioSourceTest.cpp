// Audio sources on the silent device: is-playing and play position across play, pause, resume and
// stop, clip ends, looping, pitch, one-shots, volume, activation and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/audio/AudioTestKit.h"

namespace fr {
namespace {

using testkit::ConstantClip;

constexpr double kFrame = 1.0 / 60.0;  // 800 output samples a frame: positions are exact

// Each test gets a fresh world with one source on an object named "speaker", holding a one-second
// clip: 48000 samples, each 0.5. The constant value makes a captured sample a direct reading of
// the gain, and the object's name reappears in the warnings that the refusal test looks for.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    object = world.CreateObject("speaker");
    source = object->AddComponent<AudioSource>();
    source->clip = ConstantClip(1.0);
  }
  AudioMixer& mixer() { return AudioMixer::Of(world); }
  // Routes the output into `captured` (left channel).
  void Capture() { mixer().SetDevice(std::make_unique<testkit::CaptureDevice>(&captured)); }

  World world;
  GameObject* object;
  AudioSource* source;
  // The capture device appends here through a raw pointer, so samples pile up over the whole test:
  // captured.back() is the newest left sample, and a size noted earlier marks where later output
  // begins.
  std::vector<float> captured;
};

TEST_F(AudioSourceTest, IsPlayingAndTimeFollowPlayPauseResumeStop) {
  // One row of the script: act is applied first, then the world runs for run seconds, and only
  // then are the three expected values checked.
  struct Step {
    const char* what;
    std::function<void(AudioSource&)> act;
    double run;
    bool playing;
    bool paused;
    double time;
  };
  // The rows share one source and build on each other, so their order matters. The position goes
  // 0.25, holds through the pause, reaches 0.5 and then 0.6 after resuming, and falls to 0.1
  // because Play on a playing source restarts it. The last two rows add 0.9 and 0.1 seconds, which
  // together are exactly the clip's length.
  const std::vector<Step> steps = {
      {"play", [](AudioSource& s) { s.Play(); }, 0.25, true, false, 0.25},
      {"pause holds", [](AudioSource& s) { s.Pause(); }, 0.5, false, true, 0.25},
      {"unpause continues", [](AudioSource& s) { s.UnPause(); }, 0.25, true, false, 0.5},
      {"play after pause continues", [](AudioSource& s) { s.Pause(); s.Play(); }, 0.1, true, false, 0.6},
      {"play while playing restarts", [](AudioSource& s) { s.Play(); }, 0.1, true, false, 0.1},
      {"stop rewinds", [](AudioSource& s) { s.Stop(); }, 0.1, false, false, 0.0},
      {"unpause after stop does nothing", [](AudioSource& s) { s.UnPause(); }, 0.1, false, false, 0.0},
      {"pause after stop does nothing", [](AudioSource& s) { s.Pause(); }, 0.1, false, false, 0.0},
      {"play runs to the clip's end", [](AudioSource& s) { s.Play(); }, 0.9, true, false, 0.9},
      {"the end of the clip stops it", [](AudioSource&) {}, 0.1, false, false, 0.0},
  };
  for (const Step& step : steps) {
    step.act(*source);
    world.RunFor(step.run, kFrame);
    EXPECT_EQ(source->isPlaying(), step.playing) << step.what;
    EXPECT_EQ(source->isPaused(), step.paused) << step.what;
    // One sample lasts about 0.00002 s, so this tolerance absorbs floating-point rounding but
    // still fails if the position is off by a single sample.
    EXPECT_NEAR(source->time(), step.time, 1e-9) << step.what;
  }
}

TEST_F(AudioSourceTest, EndsOnTheFrameThatReachesTheLastSample) {
  source->clip = ConstantClip(0.5);  // 24000 samples = 30 frames of 800
  source->Play();
  world.RunFrames(29, kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 23200.0 / 48000.0);
  // Frame 30 consumes samples 23200 to 23999. The source must report its end in that same frame,
  // not one frame later.
  world.RunFrames(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, KeepsPlayingWhileTheTimeScaleIsZero) {
  // A game frozen through the time scale must not freeze its sound: the position still has to
  // advance by the full 0.45 s below.
  world.time().timeScale = 0.0f;
  source->clip = ConstantClip(0.5);
  source->Play();
  world.RunFor(0.45, kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.45, 1e-9);
  world.RunFor(0.05, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsAndTurningLoopOffLetsThePassFinish) {
  source->clip = ConstantClip(0.5);
  source->loop = true;
  source->Play();
  // 1.25 s covers two full passes of the 0.5 s clip and half of a third, hence the position 0.25.
  world.RunFor(1.25, kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-9);
  // The flag is changed on a voice that is already playing. The current pass continues from 0.25
  // to 0.45, and the last 0.05 s brings it to the clip's end, where it now stops instead of
  // wrapping.
  source->loop = false;
  world.RunFor(0.2, kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.45, 1e-9);
  world.RunFor(0.05, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesHowLongTheClipLasts) {
  struct Case {
    float pitch;
    double stillPlayingAt;
    double endedAt;  // < 0: never ends
  };
  // The one-second clip lasts 1 / pitch seconds. At pitch 1.5 each frame consumes 1200 samples, so
  // 39 frames (0.65 s) reach 46800 and the 40th reaches 48000; 0.7 s is safely past that. Zero and
  // negative pitches hold the voice at the start, still counted as playing.
  for (const Case& c : {Case{2.0f, 0.45, 0.5}, Case{0.5f, 1.95, 2.0}, Case{1.5f, 0.65, 0.7},
                        Case{0.0f, 3.0, -1.0}, Case{-1.0f, 3.0, -1.0}}) {
    source->pitch = c.pitch;
    source->Play();
    world.RunFor(c.stillPlayingAt, kFrame);
    EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
    if (c.endedAt > 0.0) {
      world.RunFor(c.endedAt - c.stillPlayingAt, kFrame);
      EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
    } else {
      EXPECT_DOUBLE_EQ(source->time(), 0.0) << "a held voice does not move";
    }
    // The held cases are still playing at this point, so they are stopped before the next pitch is
    // tried.
    source->Stop();
  }
}

// Two different measures are used here: isPlaying covers only the source's main clip, while
// playingCount counts the main voice and the one-shots together and leaves out paused ones.
TEST_F(AudioSourceTest, OneShotsPlayOnTopAndFollowPauseAndStop) {
  auto shot = ConstantClip(0.25);
  source->PlayOneShot(shot);
  EXPECT_FALSE(source->isPlaying()) << "one-shots do not count for isPlaying";
  EXPECT_EQ(mixer().playingCount(), 1);
  world.RunFor(0.2, kFrame);
  EXPECT_EQ(mixer().playingCount(), 1);
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(mixer().playingCount(), 0) << "a one-shot ends with its clip";

  source->Play();
  source->PlayOneShot(shot);
  source->PlayOneShot(shot);
  EXPECT_EQ(mixer().playingCount(), 3);
  source->Pause();
  EXPECT_EQ(mixer().playingCount(), 0);
  // The wait is twice the length of the 0.25 s shots, so they could not be counted again after
  // UnPause if they had kept running during the pause.
  world.RunFor(0.5, kFrame);
  source->UnPause();
  EXPECT_EQ(mixer().playingCount(), 3) << "paused one-shots did not run out";
  source->Stop();
  EXPECT_EQ(mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsNeverLoop) {
  source->loop = true;
  source->PlayOneShot(ConstantClip(0.25));
  // 0.3 s is past the end of the 0.25 s shot, so a shot that took over the source's loop flag
  // would still be counted.
  world.RunFor(0.3, kFrame);
  EXPECT_EQ(mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeMuteAndMasterScaleTheOutput) {
  struct Case {
    float volume;
    bool mute;
    float master;
    float expected;  // before the mixer's headroom; the clip holds 0.5
  };
  Capture();
  source->loop = true;
  // The expected level is 0.5 * volume * master, with both factors limited to 0..1. Half volume
  // and half master give 0.125; volume 2 and master 3 act as 1, and volume -1 acts as 0.
  for (const Case& c : {Case{1.0f, false, 1.0f, 0.5f}, Case{0.5f, false, 1.0f, 0.25f}, Case{1.0f, true, 1.0f, 0.0f},
                        Case{0.5f, false, 0.5f, 0.125f}, Case{2.0f, false, 1.0f, 0.5f},
                        Case{-1.0f, false, 1.0f, 0.0f}, Case{1.0f, false, 3.0f, 0.5f}}) {
    source->volume = c.volume;
    source->mute = c.mute;
    mixer().SetMasterVolume(c.master);
    source->Play();
    // Gain changes are ramped, so the check reads the last sample after 0.1 s, when the level has
    // settled.
    world.RunFor(0.1, kFrame);
    ASSERT_FALSE(captured.empty());
    EXPECT_FLOAT_EQ(captured.back(), c.expected * AudioMixer::kHeadroom) << "volume " << c.volume << " mute " << c.mute << " master "
                                                 << c.master;
    EXPECT_TRUE(source->isPlaying()) << "muted sources still play";
  }
}

TEST_F(AudioSourceTest, VolumeChangesWhilePlayingAreSmoothed) {
  Capture();
  source->loop = true;
  source->Play();
  world.RunFor(0.1, kFrame);
  // Marks the first sample of the next frame, the one in which the mixer first sees the new
  // volume.
  const size_t before = captured.size();
  source->volume = 0.25f;
  world.RunFrames(1, kFrame);
  ASSERT_EQ(captured.size(), before + 800);
  EXPECT_GT(captured[before], 0.49f * AudioMixer::kHeadroom) << "the change starts from the old level";
  // With a constant clip, any rise between neighbouring samples would come from the gain, so the
  // ramp from 0.5 down to 0.125 may only fall or stay level.
  for (size_t i = before + 1; i < captured.size(); ++i) EXPECT_LE(captured[i], captured[i - 1]);
  // The ramp must arrive exactly on its last sample, and the level must still hold there at the
  // end of the frame.
  EXPECT_FLOAT_EQ(captured[before + AudioMixer::kRampFrames - 1], 0.125f * AudioMixer::kHeadroom);
  EXPECT_FLOAT_EQ(captured.back(), 0.125f * AudioMixer::kHeadroom);
}

TEST_F(AudioSourceTest, OneShotVolumeCombinesScaleAndSourceVolume) {
  Capture();
  source->volume = 0.8f;
  source->PlayOneShot(ConstantClip(0.5), 0.5f);
  world.RunFor(0.1, kFrame);
  // Sample value 0.5, source volume 0.8 and shot scale 0.5 multiply to 0.2 before headroom. After
  // 0.1 s the 0.5 s shot is still sounding, so the last sample belongs to it.
  EXPECT_FLOAT_EQ(captured.back(), 0.5f * 0.8f * 0.5f * AudioMixer::kHeadroom);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
  GameObject* radio = world.CreateObject("radio");
  // The object is inactive before the component is added, so the clip and playOnAwake are in place
  // before the first activation.
  radio->SetActive(false);
  auto* music = radio->AddComponent<AudioSource>();
  music->clip = ConstantClip(1.0);
  music->playOnAwake = true;
  EXPECT_FALSE(music->isPlaying());
  radio->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  world.RunFor(0.5, kFrame);
  radio->SetActive(false);
  EXPECT_FALSE(music->isPlaying()) << "deactivating the object stops its source";
  EXPECT_EQ(mixer().playingCount(), 0);
  radio->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_DOUBLE_EQ(music->time(), 0.0) << "starts over";
}

TEST_F(AudioSourceTest, DeactivationAndDisablingStopWithoutPlayOnAwake) {
  source->Play();
  source->PlayOneShot(ConstantClip(1.0));
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0);
  object->SetActive(true);
  EXPECT_FALSE(source->isPlaying()) << "only playOnAwake starts again";

  source->Play();
  // Disabling only the component must silence it just as deactivating the whole object did above.
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourcesFreeTheirVoices) {
  source->loop = true;
  source->Play();
  source->PlayOneShot(ConstantClip(1.0));
  GameObject* other = world.CreateObject("other");
  auto* keeps = other->AddComponent<AudioSource>();
  keeps->clip = ConstantClip(1.0);
  keeps->Play();
  EXPECT_EQ(mixer().playingCount(), 3);
  world.Destroy(object);
  // Destruction is given two frames to take effect before the voices are counted. The fixture's
  // object and source pointers must not be used from here on.
  world.RunFrames(2, kFrame);
  EXPECT_EQ(mixer().playingCount(), 1);
  EXPECT_TRUE(keeps->isPlaying());
  // This time only the component is destroyed and its object stays, which must free the voice as
  // well.
  world.Destroy(keeps);
  world.RunFrames(2, kFrame);
  EXPECT_EQ(mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, AnotherClipEndsWhatTheSourcePlayed) {
  source->loop = true;
  source->Play();
  world.RunFor(0.5, kFrame);
  source->clip = ConstantClip(2.0, 0.5f, 48000, "other");
  // Assigning the clip field makes no call on the source, so a frame has to run before the old
  // voice is seen to end.
  world.RunFrames(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  world.RunFor(1.5, kFrame);
  EXPECT_TRUE(source->isPlaying());
  // Looping is still on, so the old one-second clip would stand at 0.5 here; 1.5 shows that the
  // two-second clip is playing.
  EXPECT_NEAR(source->time(), 1.5, 1e-9);
}

TEST_F(AudioSourceTest, PlayWithAnotherClipWhilePausedStartsTheNewClip) {
  source->Play();
  world.RunFor(0.5, kFrame);
  source->Pause();
  source->clip = ConstantClip(2.0, 0.5f, 48000, "other");
  // Play after Pause normally resumes. No frame runs between the clip change and this call, so
  // Play itself has to notice the different clip and start at 0 instead of 0.5.
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, RefusesToPlayWhenDisabledOrWithoutClip) {
  LogCapture cap;
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(ConstantClip(0.5));
  // Play and PlayOneShot each log the warning once, hence two.
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Can not play a disabled audio source"), 2);
  EXPECT_EQ(mixer().playingCount(), 0);

  source->SetEnabled(true);
  source->clip = nullptr;
  source->Play();
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Audio source speaker has no clip to play"));
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "PlayOneShot was called without a clip on speaker"));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, AnEmptyClipDoesNotPlay) {
  auto empty = std::make_shared<AudioClip>();
  source->clip = empty;
  source->Play();
  // The state is checked after one frame, so the test does not fix what isPlaying reports directly
  // after Play on a clip without samples.
  world.RunFrames(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

}  // namespace
}  // namespace fr
