/*
 * Runs a whole scenario, from its JSON text to a result with exit code and message. The text is
 * parsed into a plan, a data folder is prepared with saved values, remote values and settings, and
 * only then is the game session built, so the game finds them at its start. The steps then run in
 * order against that session until one fails. Exit code 2 means that the scenario could not be
 * started, 1 that a step failed and 0 that all passed.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "apps/firerig/GameSession.h"
#include "apps/firerig/Scenario.h"
#include "apps/firerig/ScenarioSteps.h"
#include "apps/firerig/WorldPicture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/services/RemoteConfigService.h"

namespace fr::app {

// A negative index stands for "no step" and is written as null, so readers can tell it from step
// 0.
nlohmann::json ScenarioResult::Summary() const {
  nlohmann::json j;
  j["passed"] = exitCode == 0;
  j["steps"] = steps;
  j["failed_step"] = failedStep >= 0 ? nlohmann::json(failedStep) : nlohmann::json(nullptr);
  j["message"] = message;
  return j;
}

ScenarioResult RunScenarioFile(const std::string& file, const Options& options, std::shared_ptr<AppContext> app) {
  std::string text, error;
  if (!ReadTextFile(file, text, error)) return {2, 0, -1, "scenario file " + file + " " + error};
  nlohmann::json doc;
  if (!ParseJsonText(text, doc, error, false))
    return {2, 0, -1, "scenario file " + file + " is not valid JSON (" + error + ")"};
  return RunScenario(doc, file, options, std::move(app));
}

namespace {

// create_directories returns true only when it made the folder, so one that already exists is
// passed over and a new name tried. After 100 failures the path is empty, which the caller must
// check.
std::filesystem::path FreshDataDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto dir = std::filesystem::temp_directory_path() /
               ("firerig-scenario-" + std::to_string(rd()) + "-" + std::to_string(attempt));
    std::error_code ec;
    if (std::filesystem::create_directories(dir, ec)) return dir;
  }
  return {};
}

// Saved values given by the scenario, written before the game starts.
bool WritePrefs(PreferenceStore& store, const nlohmann::json& prefs, std::string& error) {
  // The JSON spelling decides the stored type: 3 is saved as an int, 3.0 as a float. Booleans,
  // null, arrays and objects are refused, and keys saved before a bad one stay saved.
  for (auto& [key, value] : prefs.items()) {
    bool ok = true;
    if (value.is_number_integer())
      ok = store.SetInt(key, value.get<int>());
    else if (value.is_number_float())
      ok = store.SetFloat(key, value.get<float>());
    else if (value.is_string())
      ok = store.SetString(key, value.get<std::string>());
    else {
      error = "\"prefs\": key " + key + ": value must be an int, a float or a string";
      return false;
    }
    if (!ok) {
      error = "\"prefs\": key " + key + ": could not be saved";
      return false;
    }
  }
  return true;
}

// Remote values as if an earlier launch had fetched and activated them.
bool WriteRemote(const nlohmann::json& remote, WallTime fetchedAt, std::string& error) {
  if (!remote.is_object()) {
    error = "\"remote\" must be an object of key -> value";
    return false;
  }
  std::ofstream out(Paths::DataDir() / "remote_config.json");
  // The fetch time is the scenario's starting clock when it gives one, so the age of the values
  // fits the simulated time and not the day of the run.
  nlohmann::json doc = {{"fetch_time", FormatIso8601Utc(fetchedAt)}, {"values", remote}};
  out << doc.dump();
  if (!out) {
    error = "\"remote\": could not write the activated values";
    return false;
  }
  return true;
}

}  // namespace

ScenarioResult RunScenario(const nlohmann::json& scenario, const std::string& name, const Options& options,
                           std::shared_ptr<AppContext> app) {
  ScenarioResult result;
  ScenarioPlan plan;
  std::string error;
  int badStep = -1;
  if (!ParseScenario(scenario, plan, error, badStep)) return {2, 0, badStep, name + ": " + error};

  // A folder named by the scenario is used as it is and may hold data from earlier runs; without
  // one, each run gets a new folder.
  std::filesystem::path dataDir = plan.dataDir.empty() ? FreshDataDir() : std::filesystem::path(plan.dataDir);
  if (dataDir.empty()) return {2, 0, -1, name + ": could not make a temporary data folder"};
  // Must come before the remote values are written, as WriteRemote takes its folder from Paths.
  Paths::SetDataDir(dataDir);
  Paths::SetCacheDir(dataDir / "cache");  // a scenario never reads meshes baked by other runs
  if (!app) app = std::make_shared<AppContext>();
  PreferenceStore& store = PreferenceStore::OpenIn(*app, PreferenceStore::DefaultFile());
  // The remote values start afresh, in the scenario's data folder, at their first use.
  app->Remove<RemoteConfigService>();
  if (!WritePrefs(store, plan.prefs, error) || (!plan.remote.is_null() && !WriteRemote(plan.remote, plan.clockStart.value_or(std::chrono::system_clock::now()), error)))
    return {2, 0, -1, name + ": " + error};

  // Settings of the scenario stand above settings.json for the whole run; what the settings
  // screen saves goes into the scenario's data folder, never into the player's settings.json.
  for (auto& [key, value] : plan.settings.items()) Settings::Of(*app).Set(key, value);
  Settings::Of(*app).SetFile(dataDir / "settings.json");

  SessionConfig config;
  // Seed and first scene of the scenario win over the command's options, which only fill the gaps.
  config.seed = plan.seed.value_or(options.seed);
  // "clock" steps depend on this, since SetClock needs the virtual wall clock of a headless run.
  config.headless = true;
  config.clockStart = plan.clockStart;
  config.utcOffsetMinutes = plan.utcOffsetMinutes;
  config.firstScene = plan.firstScene.empty() ? options.scene : plan.firstScene;
  config.app = app;
  GameSession session(config);
  ApplySimulatorDefaults(session.world(), plan);

  LogCapture logs;
  // One context serves all steps, so event counts saved at a restart are still there for later
  // expectations. It holds references, so session, logs and plan must outlive it.
  ScenarioContext context{session, logs, plan, {}};
  for (size_t i = 0; i < plan.steps.size(); ++i) {
    // Counts the steps begun, while failedStep is an index from 0: if the third step fails, steps
    // is 3 and failedStep is 2.
    result.steps = static_cast<int>(i) + 1;
    std::string message;
    if (!RunStep(context, plan.steps[i], message)) {
      result.exitCode = 1;
      result.failedStep = static_cast<int>(i);
      result.message = "step " + std::to_string(i) + " (" + plan.steps[i].kind + "): " + message;
      break;
    }
  }
  if (result.exitCode == 0) result.message = "all " + std::to_string(plan.steps.size()) + " steps passed";
  // The state the scenario ended in, as the window would show it.
  if (!options.screenshotAtExit.empty()) {
    // Taken after a failed run too. A picture that cannot be saved is only logged and leaves the
    // scenario's result as it was.
    std::string pictureError;
    if (SaveWorldPicture(session.world(), options.screenshotAtExit, options.width, options.height, pictureError))
      Log::Info("Screenshot saved to " + options.screenshotAtExit);
    else
      Log::Error("Screenshot not saved: " + pictureError);
  }
  // Only a folder made here is ever removed, and only after a pass. After a failure it stays for
  // inspection and the message tells where it is.
  if (plan.dataDir.empty()) {
    if (result.exitCode == 0) {
      std::error_code ec;
      std::filesystem::remove_all(dataDir, ec);
    } else {
      result.message += " (data kept in " + dataDir.string() + ")";
    }
  }
  return result;
}

}  // namespace fr::app
