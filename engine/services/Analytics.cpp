/*
 * Converts named events with typed parameters into JSON objects and appends them to the world's
 * shared AnalyticsLog. The enabled flag is read from the settings once, at construction; while it
 * is off, events are refused without a log message.
 */
#include "engine/services/Analytics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/ServiceSettings.h"

namespace fr {

Analytics& Analytics::Of(World& world) {
  if (auto* a = world.GetSystem<Analytics>()) return *a;
  return world.AddSystem<Analytics>(world);
}

Analytics::Analytics(World& world)
    : log_(AnalyticsLog::Of(world)), enabled_(ServiceSettings::Bool(Settings::Of(world), "analytics.collection_enabled", true)) {}

bool Analytics::LogEvent(const std::string& name) { return LogEvent(name, {}); }

bool Analytics::LogEvent(const std::string& name, const Params& params) {
  if (!enabled_) return false;
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    // One NaN or infinite value drops the whole event, because JSON has no such numbers. Nothing
    // has been appended yet, so no partial record remains.
    if (const double* d = std::get_if<double>(&value); d && !std::isfinite(*d)) {
      Log::Error("Analytics event " + name + " dropped: parameter " + key + " is not a finite number");
      return false;
    }
    const std::string& field = key;  // a lambda cannot capture a structured binding before clang 16
    std::visit([&](const auto& v) { json[field] = v; }, value);
  }
  log_.Append("analytics", name, std::move(json));
  return true;
}

}  // namespace fr
