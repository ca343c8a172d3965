// Scenarios: a scenario file goes through the same checks as `firerig --scenario` makes before
// anything runs (top-level shape, then every step and key); a bad one is refused, never run.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "apps/firerig/ScenarioSteps.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(fr::fuzz::Text(data, size), nullptr, false);
  // The runner's own checks before it parses the steps.
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) return 0;
  fr::app::ScenarioPlan plan;
  std::string error;
  int badStep = -1;
  fr::app::ParseScenario(doc, plan, error, badStep);
  return 0;
}
