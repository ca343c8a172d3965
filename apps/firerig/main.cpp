// firerig: the game in a window, the same game headless, and the save-file / configuration tools.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/firerig/GameSession.h"
#include "apps/firerig/Options.h"
#include "apps/firerig/Scenario.h"
#include "apps/firerig/ReplayPlayer.h"
#include "apps/firerig/Runners.h"
#include "engine/core/Log.h"
#include "engine/core/SanitizerBuild.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/PrefsTool.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Settings.h"
#include "engine/services/CrashReporting.h"
#include "engine/services/RemoteConfigService.h"
#include "game/GameSetup.h"
#include "game/automation/Autopilot.h"
#include "game/automation/MissionReport.h"
#include "game/core/Constants.h"
#include "game/core/RemoteConfigTool.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/settings/PlayerOptions.h"

namespace {

// --autoplay: headless frames with the autopilot playing until the level is won or lost or the
// frame budget (--frames / --seconds, else 600 s) is spent; prints the outcome. Exit 0 when won.
int RunAutoplay(fr::World& world, const fr::app::Options& options) {
  constexpr double kFrame = 1.0 / 60.0;
  int64_t frames = options.frames.value_or(INT64_MAX);
  frames = std::min<int64_t>(frames, std::llround(options.seconds.value_or(600.0) / kFrame));
  game::Autopilot pilot(world);
  auto seconds = [](int64_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(n) * kFrame);
    return std::string(text);
  };
  for (int64_t i = 0;; ++i) {
    if (game::Autopilot::LevelWon(world)) {
      std::cout << "autoplay: level complete in " << world.activeSceneName() << " after " << seconds(i) << " s\n";
      return 0;
    }
    if (game::Autopilot::LevelFailed(world)) {
      std::cout << "autoplay: level lost in " << world.activeSceneName() << " after " << seconds(i) << " s, last at "
                << pilot.objective() << " (" << pilot.activity() << "); " << game::MissionReport::Where(world) << "\n";
      return 1;
    }
    if (game::MissionReport::TimeRanOut(world)) {
      std::cout << "autoplay: the level's time ran out in " << world.activeSceneName() << " after " << seconds(i)
                << " s, " << pilot.StuckReport() << "; " << game::MissionReport::Where(world) << "\n";
      return 1;
    }
    if (i >= frames) break;
    pilot.Frame(kFrame);
  }
  std::cout << "autoplay: not won after " << seconds(frames) << " s in " << world.activeSceneName() << ", "
            << pilot.StuckReport() << "; " << game::MissionReport::Where(world) << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = fr::app::ParseOptions(args, error);
  if (!options) {
    std::cerr << "firerig: " << error << "\n";
    return 2;
  }
  if (!options->tool.empty()) {
    std::vector<std::string> rest(options->tool.begin() + 1, options->tool.end());
    if (options->tool.front() == "prefs") return fr::RunPrefsTool(rest, std::cout, std::cerr);
    return game::RunRemoteConfigTool(rest, std::cout, std::cerr);
  }
  if (options->help) {
    std::cout << fr::app::HelpText();
    return 0;
  }
  if (options->version) {
    std::cout << "firerig " << FIRERIG_VERSION << "\n";
    return 0;
  }

  if (options->headless && options->scenario.empty() && !options->screenshotAtExit.empty()) {
    std::cerr << "firerig: --screenshot-at-exit needs the window (leave out --headless)\n";
    return 2;
  }
  if (options->headless && options->watchAutoplay) {
    std::cerr << "firerig: --watch-autoplay needs the window (leave out --headless and --autoplay)\n";
    return 2;
  }
  std::error_code fileError;
  if (!options->sceneFile.empty() && !std::filesystem::is_regular_file(options->sceneFile, fileError)) {
    std::cerr << "firerig: scene file " << options->sceneFile << " does not exist\n";
    return 2;
  }

  if (!options->dataDir.empty()) fr::Paths::SetDataDir(options->dataDir);
  // The application's services: every world of this run is handed the same context.
  auto app = std::make_shared<fr::AppContext>();
  fr::Settings& settings = fr::Settings::Of(*app);
  settings.LoadFile(fr::Paths::ConfigDir() / "settings.json");
  game::PlayerOptions::CheckAll(settings);
  if (std::string problem = fr::SceneFile::CheckContentRoot(settings); !problem.empty()) {
    std::cerr << "firerig: " << problem << " (setting contentRoot)\n";
    return 2;
  }
  // Scenario runs are tests: they leave nothing in the player's state folder.
  if (options->scenario.empty()) fr::Log::OpenFile((fr::Paths::StateDir() / "firerig.log").string());
  // A replay keeps the recording's saved progress in memory and leaves the player's file alone.
  if (!options->replay.empty()) return fr::app::RunReplay(*options, app);
  fr::PreferenceStore::OpenIn(*app, fr::PreferenceStore::DefaultFile());
  // Under the address sanitizer its reports are the ones to see; the crash handler would take the
  // fault first.
  if (!fr::SanitizerBuild::Active()) fr::CrashReporting::InstallFatalSignalHandler(settings);

  // A mission started from the command line: the first scene reads these as level selection
  // would have left them (the level is stored zero-based).
  if (options->mode) game::Constants::CurrentMode = *options->mode;
  if (options->level) game::Constants::CurrentLevel = *options->level - 1;
  // Level selection started in a mode opens that mode's level panel, as it does after a mission.
  if (options->mode && options->scene == game::Constants::LevelSelectionScene) {
    game::LevelSelection::IsModeSelected = true;
    fr::PreferenceStore::Of(*app).SetInt(game::Constants::SelectedModeKey, *options->mode);
  }

  if (!options->scenario.empty()) {
    fr::app::ScenarioResult result = fr::app::RunScenarioFile(options->scenario, *options, app);
    std::cout << result.Summary().dump() << std::endl;
    return result.exitCode;
  }

  fr::app::SessionConfig config;
  config.seed = options->seed;
  config.headless = options->headless;
  config.firstScene = options->scene;
  config.utcOffsetMinutes = fr::SystemWallClock().UtcOffsetMinutes();
  if (!options->clockStart.empty()) {
    std::string why;
    auto parsed = fr::ParseIso8601(options->clockStart, why);
    if (!parsed) {
      std::cerr << "firerig: bad --clock value " << options->clockStart << " (" << why << ")\n";
      return 2;
    }
    config.clockStart = parsed->utc;
    config.utcOffsetMinutes = parsed->offsetMinutes;
  }
  // The file's scene replaces whatever the session was about to open.
  if (!options->sceneFile.empty()) config.sceneFile = std::filesystem::absolute(options->sceneFile).string();
  config.app = app;
  fr::app::GameSession session(config);
  fr::World& world = session.world();
  if (options->autoplay) return RunAutoplay(world, *options);
  return options->headless ? fr::app::RunHeadless(world, *options) : fr::app::RunWindow(world, *options);
}
