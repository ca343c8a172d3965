// A mission played with scripted input while it is recorded, then played back from the file in a
// fresh game state: the replay ends with the same coins, position and level time.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "apps/firerig/GameSession.h"
#include "apps/firerig/InputFeed.h"
#include "apps/firerig/MissionRecorder.h"
#include "apps/firerig/ReplayPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/automation/UiHands.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "tests/support/GameSandbox.h"

namespace fr::app {
namespace {

// Frame times as an uneven window gives them.
double WindowDt(int frame) { return frame % 3 == 0 ? 1.0 / 45.0 : frame % 3 == 1 ? 1.0 / 61.0 : 1.0 / 58.5; }

// A headless session on a sandbox, with a recorder listening to a feed as in the window.
struct RecordingRun {
  RecordingRun(const game::test::GameSandbox& sandbox, const std::string& firstScene, uint64_t seed)
      : session(Config(sandbox, firstScene, seed)),
        world(session.world()),
        recorder(world, seed, sandbox.dir / "replays"),
        feed(world) {
    feed.SetSink(&recorder);
  }
  static SessionConfig Config(const game::test::GameSandbox& sandbox, const std::string& firstScene, uint64_t seed) {
    SessionConfig config;
    config.seed = seed;
    config.firstScene = firstScene;
    config.app = sandbox.app;
    return config;
  }
  void Step(double dt) {
    recorder.BeforeStep(dt);
    world.Step(dt);
    recorder.AfterStep();
  }
  GameSession session;
  World& world;
  MissionRecorder recorder;
  InputFeed feed;
};

struct Recorded {
  InputTape tape;
  glm::vec3 spawn{0.0f};
};

// Plays the menu for a while (odd frame times, random draws), switches to the first mission as
// level selection would, then drives the truck through the feed: forward, a left turn with some
// mouse look, a brake. `drive` false plays the same frames without input.
Recorded RecordMission(bool drive) {
  game::test::GameSandbox sandbox("replay_record_");
  sandbox.prefs().SetInt(game::Constants::CoinsKey, 345);
  RecordingRun run(sandbox, game::Constants::MainMenuScene, 7);
  World& world = run.world;
  MissionRecorder& recorder = run.recorder;
  InputFeed& feed = run.feed;
  auto step = [&](double dt) { run.Step(dt); };
  for (int i = 0; i < 37; ++i) step(WindowDt(i));
  world.random().NextU32();
  game::Constants::CurrentMode = 1;
  game::Constants::CurrentLevel = 0;
  world.LoadScene("Gameplay1");
  for (int i = 0; i < 5 && !recorder.recording(); ++i) step(WindowDt(i));
  EXPECT_TRUE(recorder.recording());
  Recorded out;
  // Taps the intro's skip button and the briefing's start button where they are drawn, then drives.
  std::optional<glm::vec2> lifting;
  int driveFrom = -1;
  for (int i = 0; i < 900; ++i) {
    game::GameManager* gm = game::GameManager::Instance.Get();
    if (!gm) {
      step(WindowDt(i));
      continue;
    }
    if (lifting) {
      feed.Pointer(0, -1, *lifting);
      lifting.reset();
    } else if (driveFrom < 0) {
      GameObject* button = nullptr;
      if (gm->SkipCutScenePanel && gm->SkipCutScenePanel->activeInHierarchy())
        button = game::UiHands::FindBound(world, "BtnSkipCutScene", gm->SkipCutScenePanel.Get());
      else if (gm->InstructionsPanel && gm->InstructionsPanel->activeInHierarchy() && gm->StartGameButton)
        button = &gm->StartGameButton->gameObject();
      else if (i > 30)
        driveFrom = i;
      if (button && button->activeInHierarchy() && i % 20 == 0) {
        const UiRect r = UiSystem::Of(world).ScreenRect(*button);
        lifting = (r.min + r.max) * 0.5f;
        feed.Pointer(0, 1, *lifting);
      }
    }
    const int d = driveFrom < 0 ? -1 : i - driveFrom;
    if (d == 0)
      if (GameObject* player = world.FindWithTag(game::Constants::PlayerTag)) out.spawn = player->transform().position();
    if (drive && d == 0) feed.Key("W", true);
    if (drive && d == 130) feed.Key("A", true);
    if (drive && d >= 130 && d < 180) feed.Look(glm::vec2(3.0f, -1.0f));
    if (drive && d == 210) feed.Key("A", false);
    if (drive && d == 280) {
      feed.Key("W", false);
      feed.Key("S", true);
    }
    step(WindowDt(i));
    if (d >= 400) break;
  }
  EXPECT_GE(driveFrom, 0) << "the intro and the briefing did not go";
  recorder.Finish("left");
  EXPECT_TRUE(recorder.lastFile().has_value());
  std::string error;
  auto tape = InputTape::Load(recorder.lastFile().value_or("").string(), error);
  EXPECT_TRUE(tape.has_value()) << error;
  if (tape) out.tape = std::move(*tape);
  return out;
}

// The tape played in a state of its own; the end it reaches.
TapeEnd Replay(const InputTape& tape, std::string& error) {
  game::test::GameSandbox sandbox("replay_play_");
  ReplayPlayer player(tape, sandbox.app, true);
  error = player.error();
  player.PlayAll();
  return player.End();
}

TEST(ReplayRoundTripTest, ADrivenMissionReplaysToTheRecordedEnd) {
  const Recorded recorded = RecordMission(true);
  const TapeEnd& end = recorded.tape.end;
  ASSERT_EQ(recorded.tape.start.scene, "Gameplay1");
  ASSERT_TRUE(end.position.has_value());
  // The input really drove: the truck left its spawn point.
  const glm::vec3 at((*end.position)[0], (*end.position)[1], (*end.position)[2]);
  EXPECT_GT(glm::length(at - recorded.spawn), 2.0f);
  EXPECT_GE(end.coins, 345);
  EXPECT_GT(end.levelTime, 6.0);

  std::string error;
  const TapeEnd replayed = Replay(recorded.tape, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReplayPlayer::Differences(end, replayed), "");

  // Settings in the file beyond the play settings are not taken (no server of the file's choosing).
  {
    game::test::GameSandbox sandbox("replay_settings_");
    InputTape hostile = recorded.tape;
    hostile.start.settings["remote_config.source"] = "http://127.0.0.1:9/values.json";
    hostile.start.settings["mouse.invert_y"] = true;
    ReplayPlayer player(hostile, sandbox.app, true);
    EXPECT_FALSE(sandbox.settings().Has("remote_config.source"));
    EXPECT_TRUE(sandbox.settings().GetBool("mouse.invert_y", false));
  }

  // Without its input the same tape ends somewhere else, and the comparison says where.
  InputTape silent = recorded.tape;
  for (InputFrame& frame : silent.frames) frame.events.clear();
  const std::string differences = ReplayPlayer::Differences(end, Replay(silent, error));
  EXPECT_NE(differences.find("position: recorded"), std::string::npos) << differences;
}

TEST(ReplayRoundTripTest, ARecordingThatOutgrowsTheFileLimitsEndsReadable) {
  game::test::GameSandbox sandbox("replay_full_");
  RecordingRun run(sandbox, "Gameplay1", 1);
  MissionRecorder& recorder = run.recorder;
  for (int i = 0; i < 3; ++i) {
    if (i == 2)
      for (size_t k = 0; k <= InputTape::kMaxEventsPerFrame; ++k) run.feed.Look(glm::vec2(1.0f, 0.0f));
    run.Step(1.0 / 60.0);
  }
  EXPECT_FALSE(recorder.recording());
  ASSERT_TRUE(recorder.lastFile().has_value());
  std::string error;
  auto tape = InputTape::Load(recorder.lastFile()->string(), error);
  ASSERT_TRUE(tape.has_value()) << error;
  EXPECT_EQ(tape->frames.size(), 1u);
  EXPECT_EQ(tape->end.outcome, "left");
}

TEST(ReplayRoundTripTest, DifferencesNameEachMeasureThatMoved) {
  TapeEnd want;
  want.coins = 10;
  want.position = std::array<float, 3>{1.0f, 2.0f, 3.0f};
  want.levelTime = 12.5;
  want.outcome = "won";
  struct Case {
    const char* what;
    void (*change)(TapeEnd&);
    const char* expected;  // "" for no difference
  };
  const Case cases[] = {
      {"same", [](TapeEnd&) {}, ""},
      {"within a millimetre", [](TapeEnd& e) { (*e.position)[2] += 0.0005f; }, ""},
      {"coins", [](TapeEnd& e) { e.coins = 11; }, "coins: recorded 10, replayed 11\n"},
      {"outcome", [](TapeEnd& e) { e.outcome = "lost"; }, "outcome: recorded won, replayed lost\n"},
      {"time", [](TapeEnd& e) { e.levelTime += 0.02; }, "level time: recorded 12.500000 s, replayed 12.520000 s\n"},
      {"position", [](TapeEnd& e) { (*e.position)[0] = 1.5f; },
       "position: recorded (1.000, 2.000, 3.000), replayed (1.500, 2.000, 3.000)\n"},
      {"no player", [](TapeEnd& e) { e.position.reset(); }, "position: recorded, but the replay has no player\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeEnd got = want;
    c.change(got);
    EXPECT_EQ(ReplayPlayer::Differences(want, got), c.expected);
  }
}

}  // namespace
}  // namespace fr::app
