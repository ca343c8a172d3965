#pragma once
// The scenario runner: plays a scripted session headless and checks expectations.
//   firerig --headless --scenario FILE.json
// prints {"passed": bool, "steps": n, "failed_step": i|null, "message": "..."} and exits 0 when
// every expectation held, 1 on the first failed one, 2 for a malformed scenario.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/firerig/Options.h"

namespace fr {
class AppContext;
}

namespace fr::app {

struct ScenarioResult {
  int exitCode = 0;       // 0 passed, 1 expectation failed, 2 malformed
  int steps = 0;          // steps carried out
  int failedStep = -1;    // index into "steps" of the failing step, -1 when none
  std::string message;

  nlohmann::json Summary() const;
};

// Reads and runs the scenario file in the application's context (its settings stand below the
// scenario's; its saved progress moves to the scenario's data folder).
ScenarioResult RunScenarioFile(const std::string& file, const Options& options, std::shared_ptr<AppContext> app);
// Runs a parsed scenario; `name` stands for the file in messages.
ScenarioResult RunScenario(const nlohmann::json& scenario, const std::string& name, const Options& options,
                           std::shared_ptr<AppContext> app);

}  // namespace fr::app
