// The effect and music switches: what a scene reads at creation, the four switch buttons, and
// what the next scene reads again.
#include <gtest/gtest.h>

#include "tests/game_audio/SoundTestScene.h"

namespace game::audiotest {
namespace {

using SoundSwitchesTest = SoundTest;

// SetUp puts the static rotation index at 0, and a scene that loads with music on moves it one
// step before choosing its clip. The index goes from 0 to 1, and entry 1 of music1, music2, music3
// is music2.
TEST_F(SoundSwitchesTest, FreshInstallHasBothSwitchesOnAndStartsTheSecondMusicClip) {
  SoundManager* m = Load();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->CanPlaySound);
  EXPECT_TRUE(m->CanPlayMusic);
  EXPECT_TRUE(Shown("MuteSoundButton"));
  EXPECT_FALSE(Shown("UnMuteSoundButton"));
  EXPECT_TRUE(Shown("MuteMusicButton"));
  EXPECT_FALSE(Shown("UnMuteMusicButton"));
  ASSERT_TRUE(m->BGSound->clip);
  EXPECT_EQ(m->BGSound->clip->name, "music2");
  // The music source comes after the manager in the scene and still starts with the scene.
  EXPECT_TRUE(m->BGSound->isPlaying());
  EXPECT_FALSE(prefs().HasKey(Constants::SoundsKey));  // reading writes nothing
  EXPECT_FALSE(prefs().HasKey(Constants::MusicKey));
}

// The preferences are written before Load because the manager reads them while its scene is being
// created. Every case loads the scene again and so gets a new manager.
TEST_F(SoundSwitchesTest, SavedSwitchesDecideButtonsAndMusicAtCreation) {
  struct Case {
    int sounds, music;
  };
  // The 7 shows that a nonzero value other than 1 also counts as on.
  for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{7, 1}}) {
    SCOPED_TRACE("Sounds " + std::to_string(c.sounds) + ", Music " + std::to_string(c.music));
    prefs().SetInt(Constants::SoundsKey, c.sounds);
    prefs().SetInt(Constants::MusicKey, c.music);
    // The index is static and outlives the scene. Without this reset, Case{1, 0} would find the 1
    // left by Case{0, 1} and fail its check for 0.
    SoundManager::BGSoundIndex = 0;
    SoundManager* m = Load();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CanPlaySound, c.sounds != 0);
    EXPECT_EQ(m->CanPlayMusic, c.music != 0);
    EXPECT_EQ(Shown("MuteSoundButton"), c.sounds != 0);
    EXPECT_EQ(Shown("UnMuteSoundButton"), c.sounds == 0);
    EXPECT_EQ(Shown("MuteMusicButton"), c.music != 0);
    EXPECT_EQ(Shown("UnMuteMusicButton"), c.music == 0);
    EXPECT_EQ(m->BGSound->isPlaying(), c.music != 0);
    // With music off the rotation does not move and the designer's clip stays.
    EXPECT_EQ(m->BGSound->clip->name, c.music != 0 ? "music2" : "designer music");
    EXPECT_EQ(SoundManager::BGSoundIndex, c.music != 0 ? 1 : 0);
  }
}

TEST_F(SoundSwitchesTest, MusicWaitsWhereTheSceneStartsItLater) {
  SceneOptions o;
  o.canPlayBGOnStart = false;
  SoundManager* m = Load(o);
  EXPECT_TRUE(m->CanPlayMusic);
  EXPECT_EQ(m->BGSound->clip->name, "music2");  // chosen, not started
  // Half a second of frames would also reveal a start that was merely delayed.
  world.RunFor(0.5);
  EXPECT_FALSE(m->BGSound->isPlaying());
}

TEST_F(SoundSwitchesTest, EffectSwitchButtonsSaveAndSwapWithTheClickSoundOnlyWhenTurningOn) {
  SoundManager* m = Load();
  fr::UiSystem& ui = fr::UiSystem::Of(world);
  // The capture has to exist before the first click, or the check for "Sound Muted" below would
  // prove nothing.
  fr::LogCapture log;

  ASSERT_TRUE(ui.Click(*Object("Canvas/MuteSoundButton")));
  // The fallback of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(prefs().GetInt(Constants::SoundsKey, -1), 0);
  EXPECT_FALSE(m->CanPlaySound);
  EXPECT_FALSE(Shown("MuteSoundButton"));
  EXPECT_TRUE(Shown("UnMuteSoundButton"));
  EXPECT_FALSE(m->ButtonSound->isPlaying());
  EXPECT_FALSE(log.Has(fr::LogLevel::Error, "Sound Muted"));  // no click sound was even tried

  ASSERT_TRUE(ui.Click(*Object("Canvas/UnMuteSoundButton")));
  EXPECT_EQ(prefs().GetInt(Constants::SoundsKey, -1), 1);
  EXPECT_TRUE(m->CanPlaySound);
  EXPECT_TRUE(Shown("MuteSoundButton"));
  EXPECT_FALSE(Shown("UnMuteSoundButton"));
  // The effect clip lasts two seconds and no frame runs after the click, so a click sound that
  // started is still playing here.
  EXPECT_TRUE(m->ButtonSound->isPlaying());
}

TEST_F(SoundSwitchesTest, MusicSwitchButtonsPauseAndContinueTheClip) {
  SoundManager* m = Load();
  fr::UiSystem& ui = fr::UiSystem::Of(world);
  // Playback must move away from zero first, otherwise a restart could not be told from a
  // continuation.
  world.RunFor(1.0);
  ASSERT_TRUE(m->BGSound->isPlaying());

  ASSERT_TRUE(ui.Click(*Object("Canvas/MuteMusicButton")));
  EXPECT_EQ(prefs().GetInt(Constants::MusicKey, -1), 0);
  EXPECT_FALSE(m->CanPlayMusic);
  EXPECT_FALSE(Shown("MuteMusicButton"));
  EXPECT_TRUE(Shown("UnMuteMusicButton"));
  EXPECT_TRUE(m->BGSound->isPaused());
  EXPECT_TRUE(m->ButtonSound->isPlaying());
  const double pausedAt = m->BGSound->time();
  EXPECT_GT(pausedAt, 0.9);
  // Unpaused music would be about one second further on after this. The 30 second clip is too long
  // to wrap round in the test.
  world.RunFor(1.0);
  EXPECT_DOUBLE_EQ(m->BGSound->time(), pausedAt);

  ASSERT_TRUE(ui.Click(*Object("Canvas/UnMuteMusicButton")));
  EXPECT_EQ(prefs().GetInt(Constants::MusicKey, -1), 1);
  EXPECT_TRUE(m->CanPlayMusic);
  EXPECT_TRUE(Shown("MuteMusicButton"));
  EXPECT_FALSE(Shown("UnMuteMusicButton"));
  EXPECT_TRUE(m->BGSound->isPlaying());
  EXPECT_DOUBLE_EQ(m->BGSound->time(), pausedAt);  // continues, does not restart
  EXPECT_EQ(m->BGSound->clip->name, "music2");
}

TEST_F(SoundSwitchesTest, MusicSwitchedOnLaterPlaysTheSceneClipWithoutRotating) {
  prefs().SetInt(Constants::MusicKey, 0);
  SoundManager* m = Load();
  EXPECT_FALSE(m->BGSound->isPlaying());
  // The load with music off left the index at 0 and the designer's clip in place, so this call has
  // to start that clip as it is.
  m->Btn_UnMuteMusic();
  EXPECT_TRUE(m->BGSound->isPlaying());
  EXPECT_EQ(m->BGSound->clip->name, "designer music");
  EXPECT_EQ(SoundManager::BGSoundIndex, 0);
}

// With the buttons option off, all four button fields stay unset, and the switches must still save
// their values without logging an error.
TEST_F(SoundSwitchesTest, MissingButtonsAreSkipped) {
  SceneOptions o;
  o.buttons = false;
  prefs().SetInt(Constants::SoundsKey, 0);
  SoundManager* m = Load(o);
  fr::LogCapture log;
  // Effects go on first and off last, so the music calls between them run with effects on. The
  // last call of each pair decides the saved value: 0 for sounds, 1 for music.
  m->Btn_UnMuteSound();
  m->Btn_MuteMusic();
  m->Btn_UnMuteMusic();
  m->Btn_MuteSound();
  EXPECT_EQ(prefs().GetInt(Constants::SoundsKey, -1), 0);
  EXPECT_EQ(prefs().GetInt(Constants::MusicKey, -1), 1);
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
}

TEST_F(SoundSwitchesTest, TheNextSceneReadsTheSavedSwitchAgainAfterEnableSounds) {
  prefs().SetInt(Constants::SoundsKey, 0);
  SoundManager* first = Load();
  EXPECT_FALSE(first->CanPlaySound);
  first->DisableSound();
  first->EnableSounds();  // the pause panel's resume turns effects on whatever was saved
  EXPECT_TRUE(first->CanPlaySound);
  first->PlayButtonSound();
  EXPECT_TRUE(first->ButtonSound->isPlaying());

  // The saved 0 was not changed by EnableSounds, so the new manager starts with effects off. From
  // here on, first is only compared as a pointer, since its scene has been replaced.
  SoundManager* second = Load({}, "Gameplay2");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->CanPlaySound);
  EXPECT_TRUE(Shown("UnMuteSoundButton"));
}

TEST_F(SoundSwitchesTest, InstanceFollowsTheSceneManager) {
  SoundManager* m = Load();
  EXPECT_EQ(SoundManager::Instance.Get(), m);
  world.Destroy(Object("Sound Manager"));
  // A frame runs before the check so that the destruction has been carried out. Instance then
  // tests false instead of still naming the old manager.
  world.Step(kFrame);
  EXPECT_FALSE(SoundManager::Instance);
}

}  // namespace
}  // namespace game::audiotest
