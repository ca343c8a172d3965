// firerig: the game in a window, the same game headless, and the save-file / configuration tools.
#include <iostream>
#include <string>
#include <vector>

#include "apps/firerig/GameSession.h"
#include "apps/firerig/Options.h"
#include "apps/firerig/Scenario.h"
#include "apps/firerig/Runners.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/PrefsTool.h"
#include "engine/data/Settings.h"
#include "engine/services/CrashReporting.h"
#include "engine/services/RemoteConfigService.h"
#include "game/GameSetup.h"
#include "game/core/RemoteConfigTool.h"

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

  if (!options->dataDir.empty()) fr::Paths::SetDataDir(options->dataDir);
  fr::Settings::Get().LoadFile(fr::Paths::ConfigDir() / "settings.json");
  fr::Log::OpenFile((fr::Paths::StateDir() / "firerig.log").string());
  fr::PreferenceStore::ResetShared(fr::PreferenceStore::DefaultFile());
  fr::CrashReporting::InstallFatalSignalHandler();

  if (!options->scenario.empty()) {
    fr::app::ScenarioResult result = fr::app::RunScenarioFile(options->scenario, *options);
    std::cout << result.Summary().dump() << std::endl;
    return result.exitCode;
  }

  fr::app::SessionConfig config;
  config.seed = options->seed;
  config.headless = options->headless;
  config.firstScene = options->scene;
  config.utcOffsetMinutes = fr::SystemWallClock().UtcOffsetMinutes();
  if (!options->clockStart.empty()) {
    auto parsed = fr::ParseIso8601(options->clockStart);
    if (!parsed) {
      std::cerr << "firerig: bad --clock value " << options->clockStart << "\n";
      return 2;
    }
    config.clockStart = parsed->utc;
    config.utcOffsetMinutes = parsed->offsetMinutes;
  }
  fr::app::GameSession session(config);
  fr::World& world = session.world();
  return options->headless ? fr::app::RunHeadless(world, *options) : fr::app::RunWindow(world, *options);
}
