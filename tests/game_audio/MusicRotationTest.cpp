// Music rotation over several scene loads in one process: the shared index and its N - 2 bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_audio/SoundTestScene.h"

namespace game::audiotest {
namespace {

using MusicRotationTest = SoundTest;

TEST_F(MusicRotationTest, EachSceneLoadMovesToTheNextClipBelowTheBound) {
  struct Case {
    std::vector<std::string> clips;
    std::vector<int> chosen;  // clip index per load, from a fresh process
  };
  const std::vector<Case> cases = {
      {{"music1"}, {0, 0, 0, 0}},
      {{"music1", "music2"}, {1, 0, 1, 0}},
      {{"music1", "music2", "music3"}, {1, 0, 1, 0}},            // index 2 never plays
      {{"music1", "music2", "music3", "bell"}, {1, 2, 0, 1}},    // index 3 never plays
      {{"music1", "music2", "music3", "bell", "siren"}, {1, 2, 3, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clips.size()) + " clips");
    SoundManager::BGSoundIndex = 0;
    SceneOptions o;
    o.musicClips = c.clips;
    for (size_t load = 0; load < c.chosen.size(); ++load) {
      SCOPED_TRACE("load " + std::to_string(load + 1));
      // Alternate two scenes: the index is shared by every scene's manager.
      SoundManager* m = Load(o, load % 2 ? "Gameplay2" : "Main Menu");
      ASSERT_NE(m, nullptr);
      ASSERT_TRUE(m->BGSound->clip);
      EXPECT_EQ(m->BGSound->clip->name, c.clips[static_cast<size_t>(c.chosen[load])]);
      EXPECT_TRUE(m->BGSound->isPlaying());
      EXPECT_EQ(SoundManager::BGSoundIndex, c.clips.size() == 1 ? 0 : c.chosen[load]);
    }
  }
}

TEST_F(MusicRotationTest, AStartedIndexAboveTheBoundWrapsToTheFirstClip) {
  SoundManager::BGSoundIndex = 9;  // left by a scene with more clips
  SceneOptions o;
  o.musicClips = {"music1", "music2", "music3"};
  SoundManager* m = Load(o);
  EXPECT_EQ(m->BGSound->clip->name, "music1");
  EXPECT_EQ(SoundManager::BGSoundIndex, 0);
}

TEST_F(MusicRotationTest, ScenesWithMusicOffDoNotMoveTheRotation) {
  SceneOptions o;
  Load(o);
  EXPECT_EQ(SoundManager::BGSoundIndex, 1);
  prefs().SetInt(Constants::MusicKey, 0);
  Load(o, "Gameplay2");
  EXPECT_EQ(SoundManager::BGSoundIndex, 1);
  prefs().SetInt(Constants::MusicKey, 1);
  SoundManager* m = Load(o);
  EXPECT_EQ(m->BGSound->clip->name, "music1");
}

TEST_F(MusicRotationTest, NoMusicClipsIsReportedAndLeavesTheSceneClip) {
  SceneOptions o;
  o.musicClips = {};
  fr::LogCapture log;
  SoundManager* m = Load(o);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Music Clips Not Assigned in Gameplay1 Scene!!!!!"));
  EXPECT_EQ(m->BGSound->clip->name, "designer music");
  EXPECT_EQ(SoundManager::BGSoundIndex, 0);
}

}  // namespace
}  // namespace game::audiotest
