#include "apps/firerig/ReplayPlayer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "apps/firerig/MissionRecorder.h"
#include "engine/core/AppContext.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Constants.h"

namespace fr::app {

ReplayPlayer::ReplayPlayer(InputTape tape, std::shared_ptr<AppContext> app, bool headless) : tape_(std::move(tape)) {
  const TapeStart& s = tape_.start;
  // The mission reads the level and truck as level selection left them.
  game::Constants::ResetRuntime();
  game::Constants::CurrentMode = s.mode;
  game::Constants::CurrentLevel = s.level;
  game::Constants::SelectedCharacter = s.truck;
  // The recording's saved progress, in memory: playing it back never changes the player's file.
  PreferenceStore& prefs = app->GetOr<PreferenceStore>([] { return std::make_shared<PreferenceStore>(); });
  prefs.DeleteAll();
  for (const TapePref& p : s.prefs) {
    if (const int* i = std::get_if<int>(&p.value)) prefs.SetInt(p.key, *i);
    else if (const float* f = std::get_if<float>(&p.value)) prefs.SetFloat(p.key, *f);
    else prefs.SetString(p.key, std::get<std::string>(p.value));
  }
  Settings& settings = Settings::Of(*app);
  // Only the settings that change play are taken from the file: a recording cannot point the game
  // at another server, content folder or service.
  for (const char* key : MissionRecorder::kPlaySettings)
    if (s.settings.contains(key)) settings.Set(key, s.settings[key]);

  SessionConfig config;
  config.seed = s.seed;
  config.headless = headless;
  config.firstScene = s.scene;
  config.clockStart = WallTime(std::chrono::milliseconds(s.clockUtcMs));
  config.utcOffsetMinutes = s.utcOffsetMinutes;
  config.app = app;
  session_ = std::make_unique<GameSession>(config);
  World& w = session_->world();
  if (!w.HasScene(s.scene)) {
    error_ = "the recorded scene " + s.scene + " does not exist";
    return;
  }
  // The scene is built at the end of a first empty frame, as a scene switch is built at the end
  // of the frame that asked for it; the clocks are then set to where the recording started.
  w.Step(0.0);
  if (w.activeSceneName() != s.scene) {
    error_ = "the recorded scene " + s.scene + " did not load";
    return;
  }
  Time& t = w.time();
  t.time = s.time;
  t.unscaledTime = s.unscaledTime;
  t.realtimeSinceStartup = s.realtime;
  t.fixedTime = s.fixedTime;
  t.frameCount = s.frameCount;
  t.timeScale = s.timeScale;
  w.SetFixedAccumulator(s.accumulator);
  w.random().SetState(s.random);
  // The wall clock reads the recorded time at the recorded real time.
  w.UseVirtualClock(*config.clockStart - std::chrono::duration_cast<WallTime::duration>(
                                             std::chrono::duration<double>(s.realtime)),
                    s.utcOffsetMinutes);
  UiSystem::Of(w).SetScreenSize(glm::vec2(s.screenWidth, s.screenHeight));
  AdMediation::Of(w).SetAutoClose(s.adsAutoClose);
  feed_ = std::make_unique<InputFeed>(w);
}

void ReplayPlayer::StepFrame() {
  if (Done() || !ok()) return;
  const InputFrame& frame = tape_.frames[next_++];
  for (const InputEvent& e : frame.events) feed_->Apply(e);
  world().Step(frame.dt);
}

void ReplayPlayer::PlayAll() {
  while (!Done() && ok()) StepFrame();
}

TapeEnd ReplayPlayer::End() {
  const std::string outcome = MissionRecorder::Outcome(world());
  return MissionRecorder::CaptureEnd(world(), tape_.start.time, outcome.empty() ? "left" : outcome);
}

std::string ReplayPlayer::Differences(const TapeEnd& want, const TapeEnd& got) {
  std::string out;
  char line[256];
  if (want.coins != got.coins) {
    std::snprintf(line, sizeof line, "coins: recorded %d, replayed %d\n", want.coins, got.coins);
    out += line;
  }
  if (want.outcome != got.outcome) out += "outcome: recorded " + want.outcome + ", replayed " + got.outcome + "\n";
  if (std::fabs(want.levelTime - got.levelTime) > 1e-6) {
    std::snprintf(line, sizeof line, "level time: recorded %.6f s, replayed %.6f s\n", want.levelTime, got.levelTime);
    out += line;
  }
  if (want.position.has_value() != got.position.has_value()) {
    out += std::string("position: ") + (want.position ? "recorded, but the replay has no player\n"
                                                      : "the recording has no player, the replay has one\n");
  } else if (want.position) {
    const auto& a = *want.position;
    const auto& b = *got.position;
    if (std::fabs(a[0] - b[0]) > 1e-3f || std::fabs(a[1] - b[1]) > 1e-3f || std::fabs(a[2] - b[2]) > 1e-3f) {
      std::snprintf(line, sizeof line, "position: recorded (%.3f, %.3f, %.3f), replayed (%.3f, %.3f, %.3f)\n", a[0], a[1],
                    a[2], b[0], b[1], b[2]);
      out += line;
    }
  }
  return out;
}

}  // namespace fr::app
