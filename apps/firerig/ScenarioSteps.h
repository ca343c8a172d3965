#pragma once
// The parsed form of a scenario and the code that carries out its steps.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace fr {
class World;
}

namespace fr::app {

class GameSession;

struct ScenarioStep {
  std::string kind;  // load, run, frames, clock, click, call, set, hold, press, pause_app, restart, autoplay, expect, expect_not
  nlohmann::json body;
};

struct ScenarioPlan {
  nlohmann::json prefs = nlohmann::json::object();
  nlohmann::json remote;
  nlohmann::json settings = nlohmann::json::object();  // key -> value, set in memory before the game starts
  std::optional<WallTime> clockStart;
  int utcOffsetMinutes = 0;
  std::optional<int> memoryMb;
  std::optional<bool> adsFill;
  std::optional<std::string> adsRewarded;  // "watched" | "closed_early"
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string firstScene;
  std::vector<ScenarioStep> steps;
};

struct ScenarioContext {
  GameSession& session;
  LogCapture& logs;
  const ScenarioPlan& plan;
  // Analytics events counted in states that a restart threw away.
  std::map<std::string, int> eventsBeforeRestart;
};

// Checks every key of the scenario; false with the step index (or -1) and the key in `error`.
// Out-of-range values (seconds beyond an hour, frames beyond an hour at 60 a second, mode outside
// 1-3, level outside 1-10, a clock that is not finite or outside the representable years) are errors.
bool ParseScenario(const nlohmann::json& scenario, ScenarioPlan& plan, std::string& error, int& badStep);
// As ParseScenario, from the file's text (nesting beyond kMaxJsonDepth is malformed); `name`
// stands for the file and starts `error`.
bool ParseScenarioText(const std::string& text, const std::string& name, ScenarioPlan& plan, std::string& error,
                       int& badStep);
// The signed seconds of a relative clock step ("+90", "-3.5"); nothing unless finite.
std::optional<double> RelativeClockSeconds(const std::string& text);
// Applies "memory_mb" and "ads" to the simulators of a fresh world.
void ApplySimulatorDefaults(World& world, const ScenarioPlan& plan);
// Carries out one step; false with what was expected and what was found.
bool RunStep(ScenarioContext& context, const ScenarioStep& step, std::string& message);

}  // namespace fr::app
