#pragma once
// Analytics of the app-services platform, local: every event is a record of service "analytics"
// in the AnalyticsLog, its parameters under "params" in the order given. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace fr {

class AnalyticsLog;

class Analytics final : public WorldSystem {
 public:
  // A parameter value: text, integer or floating-point number.
  using ParamValue = std::variant<std::string, int64_t, double>;
  using Params = std::vector<std::pair<std::string, ParamValue>>;

  // The world's analytics, created on first use (see AnalyticsLog::Of for when).
  static Analytics& Of(World& world);
  // Collection starts as the setting "analytics.collection_enabled" says (true when missing).
  explicit Analytics(World& world);

  // While off, events are dropped without a trace.
  void SetAnalyticsCollectionEnabled(bool enabled) { enabled_ = enabled; }
  bool IsCollectionEnabled() const { return enabled_; }

  // Records the event with no parameters; false when dropped.
  bool LogEvent(const std::string& name);
  // Records the event with its parameters; a parameter that is not a finite number drops the
  // event with the error "Analytics event <name> dropped: parameter <param> is not a finite number".
  bool LogEvent(const std::string& name, const Params& params);

 private:
  AnalyticsLog& log_;
  bool enabled_;
};

}  // namespace fr
