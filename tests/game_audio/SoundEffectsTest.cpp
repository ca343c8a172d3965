// Effect sounds: the three-step guard with its exact texts, the looping sounds and their flags,
// pause and resume, the coin sequence and the tween sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "tests/game_audio/SoundTestScene.h"

namespace game::audiotest {
namespace {

using SoundEffectsTest = SoundTest;
using Source = fr::Ref<fr::AudioSource> SoundManager::*;

// One plain effect: its operation, its source field and its two texts.
struct Effect {
  // Used only to name the effect in a failure trace; the call itself goes through the member
  // pointer below.
  const char* op;
  void (SoundManager::*play)();
  // Points at the field, not at a source, so the table can be built before any manager exists and
  // a test can also clear the field through it.
  Source source;
  // Both texts stop before the scene name, which InScene adds. This one is expected when the
  // source field is unset, the next when the source is there but has no clip.
  const char* missing;
  const char* noClip;
};

// Built on the first call and shared by the tests after that. The horn and the extinguish-complete
// sound are left out because their texts carry an index, so the tests handle them separately.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"PlayButtonSound", &SoundManager::PlayButtonSound, &SoundManager::ButtonSound, "Button Sound Not Assigned in ",
       "Button Sound Clip Not Assigned in "},
      {"PlayAxeSound", &SoundManager::PlayAxeSound, &SoundManager::AxeSound, "Axe Sound Not Assigned in ",
       "Axe Sound Clip Not Assigned in "},
      {"PlayBellSound", &SoundManager::PlayBellSound, &SoundManager::BellSound, "Bell Sound Not Assigned in ",
       "Bell Sound Clip Not Assigned in "},
      {"PlayLevelCompleteSound", &SoundManager::PlayLevelCompleteSound, &SoundManager::LevelCompleteSound,
       "Level Complete Sound Not Assigned in ", "Level Complete Sound Clip Not Assigned in "},
      {"PlayLevelFailSound", &SoundManager::PlayLevelFailSound, &SoundManager::LevelFailSound,
       "Level Fail Sound Not Assigned in ", "Level Fail Sound Clip Not Assigned in "},
      {"PlayGlassBreakSound", &SoundManager::PlayGlassBreakSound, &SoundManager::GlassBreakSound,
       "Glass Break Sound Not Assigned in ", "Glass Break Sound Clip Not Assigned in "},
      {"PlayExtinguisherSound", &SoundManager::PlayExtinguisherSound, &SoundManager::ExtinguisherSound,
       "Extinguisher Sound Not Assigned in ", "Extinguisher Sound Clip Not Assigned in "},
      {"PlaySirenBreakSound", &SoundManager::PlaySirenBreakSound, &SoundManager::SirenSound,
       "Siren Sound Not Assigned in ", "Siren Sound Clip Not Assigned in "},
      {"PlayWaterSound", &SoundManager::PlayWaterSound, &SoundManager::WaterSound, "Water Sound Not Assigned in ",
       "Water Sound Clip Not Assigned in "},
      {"PlayInstructionSound", &SoundManager::PlayInstructionSound, &SoundManager::InstructionSound,
       "Instruction Sound Not Assigned in ", "Instruction Sound Clip Not Assigned in "},
      {"PlayCraneSound", &SoundManager::PlayCraneSound, &SoundManager::CraneSound, "Crane Sound Not Assigned in ",
       "Crane Sound Clip Not Assigned in "},
      {"PlayTranformSound", &SoundManager::PlayTranformSound, &SoundManager::TransformSound,
       "Transform Sound Not Assigned in ", "Transform Sound Clip Not Assigned in "},
      {"PlayCashCollectionSound", &SoundManager::PlayCashCollectionSound, &SoundManager::CashCollectionSound,
       "Cash Collection Sound On Index Not Assigned in ", "Cash Collection Sound Clip Not Assigned in "},
  };
  return effects;
}

// Completes a table text the way the manager logs it: "Bell Sound Not Assigned in " becomes "Bell
// Sound Not Assigned in Gameplay1 Scene!!!!!".
std::string InScene(const std::string& text) { return text + kScene + " Scene!!!!!"; }

TEST_F(SoundEffectsTest, EachEffectPlaysWhileEffectsAreOn) {
  SoundManager* m = Load();
  for (const Effect& e : Effects()) {
    SCOPED_TRACE(e.op);
    // Opened anew for each effect, so a stray error is reported under the effect that caused it.
    fr::LogCapture log;
    (m->*e.play)();
    EXPECT_TRUE((m->*e.source)->isPlaying());
    EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
  }
  m->PlayHornSound();
  // The horn played is the one at CurrentHornIndex, which is 0 unless something changes it.
  EXPECT_TRUE(m->HornSound[0]->isPlaying());
  m->PlayExtinguishCompleteSound();
  EXPECT_TRUE(m->ExtinguishCompleteSond->isPlaying());
}

TEST_F(SoundEffectsTest, MutedEffectsLogSoundMutedAndStaySilent) {
  // Saved before Load, since the manager reads the switch when it is created.
  prefs().SetInt(Constants::SoundsKey, 0);
  SoundManager* m = Load();
  // Wrapping the calls lets the two sounds outside the table go through the same loop. Each effect
  // is captured by value, so the stored function does not depend on the loop variable.
  std::vector<std::pair<std::string, std::function<void()>>> ops;
  for (const Effect& e : Effects()) ops.emplace_back(e.op, [m, e] { (m->*e.play)(); });
  ops.emplace_back("PlayHornSound", [m] { m->PlayHornSound(); });
  ops.emplace_back("PlayExtinguishCompleteSound", [m] { m->PlayExtinguishCompleteSound(); });
  for (auto& [name, op] : ops) {
    SCOPED_TRACE(name);
    fr::LogCapture log;
    op();
    // Comparing the whole list demands exactly one line per call, with no missing-source or
    // missing-clip text beside it.
    EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{"Sound Muted"});
  }
  for (fr::AudioSource* s : world.FindObjectsOfType<fr::AudioSource>()) {
    // The music source is left out because music has its own switch and may well be playing here.
    if (s != m->BGSound.Get()) {
      EXPECT_FALSE(s->isPlaying()) << s->gameObject().name;
    }
  }
  // A muted call must not raise a flag: pause and resume go by the flags and would then act on a
  // sound that never started.
  EXPECT_FALSE(m->IsSirenSoundPlaying || m->IsWaterSoundPlaying || m->IsExtinguisherSoundPlaying);
}

TEST_F(SoundEffectsTest, MissingSourceAndMissingClipNameTheSoundAndTheScene) {
  for (const Effect& e : Effects()) {
    SCOPED_TRACE(e.op);
    // Each effect gets a fresh scene because the steps below strip its source for good.
    SoundManager* m = Load();
    // Kept as a plain pointer so the source can still be examined apart from the field, which is
    // cleared further down.
    fr::AudioSource* source = (m->*e.source).Get();

    // The clip goes first, while the source is still assigned. In the other order the missing
    // source would be reported and the clip check never reached.
    source->clip = nullptr;
    fr::LogCapture noClip;
    (m->*e.play)();
    EXPECT_EQ(noClip.Texts(fr::LogLevel::Error), std::vector<std::string>{InScene(e.noClip)});
    EXPECT_FALSE(source->isPlaying());

    (m->*e.source).Reset();
    fr::LogCapture missing;
    (m->*e.play)();
    EXPECT_EQ(missing.Texts(fr::LogLevel::Error), std::vector<std::string>{InScene(e.missing)});

    // The missing source is reported even with effects off: the checks come before the switch.
    m->DisableSound();
    fr::LogCapture muted;
    (m->*e.play)();
    EXPECT_EQ(muted.Texts(fr::LogLevel::Error), std::vector<std::string>{InScene(e.missing)});
  }
}

TEST_F(SoundEffectsTest, IndexedSoundsCarryTheirNumberInTheTexts) {
  // A case first damages the loaded manager with arrange, then triggers the one call whose single
  // error line is expected.
  struct Case {
    const char* what;
    std::function<void(SoundManager&)> arrange;
    std::function<void(SoundManager&)> play;
    std::string error;
  };
  // Index 6 is past the end of the horn list and 5 past the end of the tween list, so the range
  // must be checked before the element is read; -1 shows that the lower end is checked too. The
  // extinguish-complete sound is a single source, yet its text prints the current horn index: 2 in
  // the case that sets it and 0 in the one that does not.
  const std::vector<Case> cases = {
      {"horn index past the list", [](SoundManager& m) { m.CurrentHornIndex = 6; },
       [](SoundManager& m) { m.PlayHornSound(); }, "Horn Sound On Index 6 Not Assigned in Gameplay1 Scene!!!!!"},
      {"horn source missing", [](SoundManager& m) { m.CurrentHornIndex = 2; m.HornSound[2].Reset(); },
       [](SoundManager& m) { m.PlayHornSound(); }, "Horn Sound On Index 2 Not Assigned in Gameplay1 Scene!!!!!"},
      {"horn clip missing", [](SoundManager& m) { m.CurrentHornIndex = 3; m.HornSound[3]->clip = nullptr; },
       [](SoundManager& m) { m.PlayHornSound(); },
       "Horn Sound Clip On Index 3 Not Assigned in Gameplay1 Scene!!!!!"},
      {"extinguish complete source missing, horn number printed",
       [](SoundManager& m) { m.CurrentHornIndex = 2; m.ExtinguishCompleteSond.Reset(); },
       [](SoundManager& m) { m.PlayExtinguishCompleteSound(); },
       "Extinguish Complete Sond On Index 2 Not Assigned in Gameplay1 Scene!!!!!"},
      {"extinguish complete clip missing", [](SoundManager& m) { m.ExtinguishCompleteSond->clip = nullptr; },
       [](SoundManager& m) { m.PlayExtinguishCompleteSound(); },
       "Extinguish Complete Sond Clip On Index 0 Not Assigned in Gameplay1 Scene!!!!!"},
      {"tween index past the list", [](SoundManager&) {}, [](SoundManager& m) { m.PlayTweenSound(5); },
       "Tween Sound On Index 5 Not Assigned in Gameplay1 Scene!!!!!"},
      {"tween negative index", [](SoundManager&) {}, [](SoundManager& m) { m.PlayTweenSound(-1); },
       "Tween Sound On Index -1 Not Assigned in Gameplay1 Scene!!!!!"},
      {"tween clip missing", [](SoundManager& m) { m.TweenSounds[1]->clip = nullptr; },
       [](SoundManager& m) { m.PlayTweenSound(1); },
       "Tween Sound Clip On Index 1 Not Assigned in Gameplay1 Scene!!!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloaded for each case so that a source or clip removed by one cannot affect the next.
    SoundManager* m = Load();
    c.arrange(*m);
    fr::LogCapture log;
    c.play(*m);
    EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{c.error});
  }
}

TEST_F(SoundEffectsTest, TheCurrentHornPlays) {
  SoundManager* m = Load();
  m->CurrentHornIndex = 2;
  m->PlayHornSound();
  // Checks all four horns, so playing the wrong one or several at once fails as well.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m->HornSound[static_cast<size_t>(i)]->isPlaying(), i == 2) << i;
}

TEST_F(SoundEffectsTest, ExtinguisherAndCraneStartOnceWhileWaterAndSirenRestart) {
  SoundManager* m = Load();
  // The calls come before the step in each pass. A sound started once has therefore played for all
  // 60 frames, while one restarted on each call has played only for the last frame.
  for (int frame = 0; frame < 60; ++frame) {  // called every frame while spraying or dragging
    m->PlayExtinguisherSound();
    m->PlayCraneSound();
    m->PlayWaterSound();
    m->PlaySirenBreakSound();
    world.Step(kFrame);
  }
  // 60 steps of kFrame add up to one second, so the later calls did not send the extinguisher back
  // to its start.
  EXPECT_NEAR(m->ExtinguisherSound->time(), 1.0, 1e-6);
  EXPECT_NEAR(m->CraneSound->time(), 1.0, 1e-6);
  // Only one frame long, because the last call had just put the water back at 0 before the final
  // step.
  EXPECT_NEAR(m->WaterSound->time(), kFrame, 1e-6);
  EXPECT_NEAR(m->SirenSound->time(), kFrame, 1e-6);
  EXPECT_TRUE(m->IsExtinguisherSoundPlaying);
  EXPECT_TRUE(m->IsWaterSoundPlaying);
  EXPECT_TRUE(m->IsSirenSoundPlaying);

  // The looping sounds keep going past their clip's end until a caller stops them.
  world.RunFor(3.0);
  EXPECT_TRUE(m->ExtinguisherSound->isPlaying());
  EXPECT_TRUE(m->CraneSound->isPlaying());

  // A caller that stopped the extinguisher starts it again with the next call.
  m->ExtinguisherSound->Stop();
  // Stopping the source does not touch the manager's flag, so whoever stops the sound must clear
  // the flag as well.
  m->IsExtinguisherSoundPlaying = false;
  m->PlayExtinguisherSound();
  EXPECT_TRUE(m->ExtinguisherSound->isPlaying());
  EXPECT_TRUE(m->IsExtinguisherSoundPlaying);
}

TEST_F(SoundEffectsTest, ExtinguisherAlreadyPlayingReturnsSilentlyEvenWhenMuted) {
  SoundManager* m = Load();
  m->PlayExtinguisherSound();
  // Turning effects off does not stop what is already playing, so the extinguisher is still
  // running at the next call. It returns before the switch is looked at and logs nothing; the one
  // expected line comes from the crane.
  m->DisableSound();
  fr::LogCapture log;
  m->PlayExtinguisherSound();
  m->PlayCraneSound();  // not playing: the switch is checked
  EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{"Sound Muted"});
}

TEST_F(SoundEffectsTest, LevelEndStopsWaterAndExtinguisherOnlyWhenItPlays) {
  // Both ways of ending a level must behave alike, so the same steps run for each on a freshly
  // loaded scene.
  for (auto play : {&SoundManager::PlayLevelCompleteSound, &SoundManager::PlayLevelFailSound}) {
    SoundManager* m = Load();
    m->PlayWaterSound();
    m->PlayExtinguisherSound();
    m->PlaySirenBreakSound();

    // With effects off the call is turned away at the switch, and the stopping of the other sounds
    // is skipped along with the playing.
    m->DisableSound();
    (m->*play)();
    EXPECT_TRUE(m->WaterSound->isPlaying());
    EXPECT_TRUE(m->ExtinguisherSound->isPlaying());

    // The same call now gets through: it stops the water and the extinguisher but leaves the siren
    // running.
    m->EnableSounds();
    (m->*play)();
    EXPECT_FALSE(m->WaterSound->isPlaying());
    EXPECT_FALSE(m->ExtinguisherSound->isPlaying());
    EXPECT_TRUE(m->SirenSound->isPlaying());
    EXPECT_TRUE(m->IsWaterSoundPlaying);  // the flags stay as they were
    EXPECT_TRUE(m->IsExtinguisherSoundPlaying);
    // Either sound will do because the loop covers both methods; the scene is new in each round,
    // so one left from the round before cannot satisfy this.
    EXPECT_TRUE(m->LevelCompleteSound->isPlaying() || m->LevelFailSound->isPlaying());
  }
}

TEST_F(SoundEffectsTest, PauseThenResumeRestoresTheFlaggedGameplaySounds) {
  SoundManager* m = Load();
  // Started through the manager rather than on the sources, because only these methods set the
  // flags that pause and resume rely on.
  m->PlayWaterSound();
  m->PlaySirenBreakSound();
  m->PlayExtinguisherSound();
  // The controller stopped the extinguisher and cleared its flag.
  m->ExtinguisherSound->Stop();
  m->IsExtinguisherSoundPlaying = false;
  // Moves the sounds away from position 0, so a resume that restarted them would show up in the
  // time check below.
  world.RunFor(0.5);

  // The pause button: button sound, pause gameplay sounds, then effects off.
  m->PlayButtonSound();
  m->PauseGameplaySounds();
  m->DisableSound();
  EXPECT_TRUE(m->WaterSound->isPaused());
  EXPECT_TRUE(m->SirenSound->isPaused());
  // Read while paused; the second that follows must not move it.
  const double waterAt = m->WaterSound->time();
  world.RunFor(1.0);
  fr::LogCapture log;
  m->PlayBellSound();
  EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{"Sound Muted"});

  // The resume button.
  m->ResumeGameplaySounds();
  m->EnableSounds();
  EXPECT_TRUE(m->WaterSound->isPlaying());
  EXPECT_TRUE(m->SirenSound->isPlaying());
  // Compared without a margin because the position must not have advanced at all during the pause
  // and no frame is stepped after the resume.
  EXPECT_DOUBLE_EQ(m->WaterSound->time(), waterAt);  // continues where it was paused
  EXPECT_FALSE(m->ExtinguisherSound->isPlaying());   // its flag was cleared
  // The bell was refused during the pause, so hearing it now shows that the switch is on again.
  m->PlayBellSound();
  EXPECT_TRUE(m->BellSound->isPlaying());
}

TEST_F(SoundEffectsTest, PauseSkipsSoundsThatWereNeverStartedHere) {
  SoundManager* m = Load();
  m->WaterSound->Play();  // started by someone else: no flag
  m->PauseGameplaySounds();
  // Pausing goes by the manager's flag and not by whether the source is playing, so a sound
  // started directly on its source runs on.
  EXPECT_TRUE(m->WaterSound->isPlaying());
}

TEST_F(SoundEffectsTest, CoinSoundPlaysAfterATenthAndIsNotRestartedWhilePlaying) {
  SoundManager* m = Load();
  fr::GameObject* effect = world.CreateObject("Coins Effect");
  auto* runner = effect->AddComponent<fr::AudioSource>();  // any component can run the sequence
  // The method only returns a sequence; the wait and the sound happen as the component that
  // started it is stepped along with the world.
  runner->StartSequence(m->PlayCoinsSound());
  // Half of the tenth of a second the sequence waits, so nothing may be heard yet. The next 0.1
  // brings the total to 0.15, past the wait.
  world.RunFor(0.05);
  EXPECT_FALSE(m->CoinsSound->isPlaying());
  world.RunFor(0.1);
  ASSERT_TRUE(m->CoinsSound->isPlaying());

  // A burst of coins while it plays does not restart it.
  const double before = m->CoinsSound->time();
  // Each of the five waits its tenth, finds the sound playing and leaves it alone. A restart would
  // put the position near 0.4 after half a second instead of before + 0.5, well outside the margin
  // of 0.02.
  for (int i = 0; i < 5; ++i) runner->StartSequence(m->PlayCoinsSound());
  world.RunFor(0.5);
  EXPECT_NEAR(m->CoinsSound->time(), before + 0.5, 0.02);

  // Once it has ended the next coin starts it again.
  world.RunFor(kEffectSeconds);
  EXPECT_FALSE(m->CoinsSound->isPlaying());
  runner->StartSequence(m->PlayCoinsSound());
  world.RunFor(0.2);
  EXPECT_TRUE(m->CoinsSound->isPlaying());
}

TEST_F(SoundEffectsTest, CoinSoundFollowsTheGuard) {
  SoundManager* m = Load();
  fr::GameObject* effect = world.CreateObject("Coins Effect");
  // The last step loads another scene. The runner has to survive that so its sequence is still
  // advanced after the manager has gone.
  world.DontDestroyOnLoad(effect);
  auto* runner = effect->AddComponent<fr::AudioSource>();

  m->DisableSound();
  {
    // Each block has its own capture, so the expected list holds only the line from that one
    // attempt.
    fr::LogCapture log;
    runner->StartSequence(m->PlayCoinsSound());
    // Longer than the wait of a tenth, so the checks at its end have run before the log is read.
    world.RunFor(0.2);
    EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{"Sound Muted"});
  }
  m->EnableSounds();
  // Removed before the source itself, since the clip can be reached only while the source is
  // assigned.
  m->CoinsSound->clip = nullptr;
  {
    fr::LogCapture log;
    runner->StartSequence(m->PlayCoinsSound());
    world.RunFor(0.2);
    EXPECT_EQ(log.Texts(fr::LogLevel::Error),
              std::vector<std::string>{InScene("Coins Sound Clip Not Assigned in ")});
  }
  m->CoinsSound.Reset();
  {
    fr::LogCapture log;
    runner->StartSequence(m->PlayCoinsSound());
    world.RunFor(0.2);
    EXPECT_EQ(log.Texts(fr::LogLevel::Error), std::vector<std::string>{InScene("Coins Sound Not Assigned in ")});
  }
  // The manager leaves with its scene while a coin is on its way: nothing happens.
  runner->StartSequence(m->PlayCoinsSound());
  // No time has been stepped since the sequence began, so it is still waiting when its manager is
  // removed. When it wakes it must find that out before using any of the manager's fields.
  world.LoadScene("Gameplay1");
  fr::LogCapture log;
  // Long enough for the wait to end; a sequence that carried on regardless would log or fail here.
  world.RunFor(0.3);
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
}

TEST_F(SoundEffectsTest, TweenSoundStartsSilentWhateverTheSwitch) {
  prefs().SetInt(Constants::SoundsKey, 0);
  SoundManager* m = Load();
  fr::LogCapture log;
  m->PlayTweenSound(1);
  EXPECT_TRUE(m->TweenSounds[1]->isPlaying());
  // The sound runs at volume 0 even with effects off, and no muted line is logged, so this method
  // does not ask the switch at all.
  EXPECT_FLOAT_EQ(m->TweenSounds[1]->volume, 0.0f);
  EXPECT_FALSE(m->TweenSounds[0]->isPlaying());
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
}

}  // namespace
}  // namespace game::audiotest

namespace game::audiotest {
namespace {

// The optional effects: a won level brings the crowd's cheers along, a broken door its crash;
// without their sources nothing is logged, with them they keep to the effect switch.
TEST_F(SoundTest, CheersComeWithTheWinAndTheDoorBreakKeepsToTheSwitch) {
  // The loaded scene has neither cheers nor a door sound, which gives the case without sources
  // first; both are added by hand below.
  SoundManager* m = Load();
  fr::LogCapture quiet;
  m->PlayDoorBreakSound();
  EXPECT_TRUE(quiet.Texts(fr::LogLevel::Error).empty()) << "no door in this scene";

  // Makes an object with an audio source and gives it a clip from the world's library by name, so
  // the optional fields can be filled after the scene has loaded.
  auto source = [&](const char* name, const char* clip) {
    auto* s = world.CreateObject(name)->AddComponent<fr::AudioSource>();
    s->clip = fr::ClipLibrary::Of(world).Find(clip);
    return s;
  };
  m->CheersSound = source("Cheers", "cheers");
  m->DoorBreakSound = source("DoorBreak", "door_break");
  m->DisableSound();
  fr::LogCapture muted;
  m->PlayLevelCompleteSound();
  m->PlayDoorBreakSound();
  EXPECT_FALSE(m->CheersSound->isPlaying());
  EXPECT_FALSE(m->DoorBreakSound->isPlaying());
  // One line from the level-complete sound and one from the door. The cheers add none of their
  // own, since they are part of the level-complete call that was turned away.
  EXPECT_EQ(muted.Texts(fr::LogLevel::Error), (std::vector<std::string>{"Sound Muted", "Sound Muted"}));

  m->EnableSounds();
  // The cheers have no call of their own here: this one must start both them and the
  // level-complete sound.
  m->PlayLevelCompleteSound();
  m->PlayDoorBreakSound();
  EXPECT_TRUE(m->LevelCompleteSound->isPlaying());
  EXPECT_TRUE(m->CheersSound->isPlaying());
  EXPECT_TRUE(m->DoorBreakSound->isPlaying());
}

}  // namespace
}  // namespace game::audiotest
