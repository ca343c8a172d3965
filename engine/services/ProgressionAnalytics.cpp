/*
 * Turns level progress into records of the world's AnalyticsLog. A caller gets the system through
 * Of, calls Initialize once to write the session record, and then reports events; the initialized_
 * flag set there is the gate AddProgressionEvent checks before it builds anything. Params go into
 * an ordered_json, which keeps insertion order, so the fields appear in the order they are
 * assigned.
 */
#include "engine/services/ProgressionAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/ServiceSettings.h"

namespace fr {

ProgressionAnalytics& ProgressionAnalytics::Of(World& world) {
  if (auto* p = world.GetSystem<ProgressionAnalytics>()) return *p;
  return world.AddSystem<ProgressionAnalytics>(world);
}

ProgressionAnalytics::ProgressionAnalytics(World& world) : world_(world), log_(AnalyticsLog::Of(world)) {}

const char* ProgressionAnalytics::KindName(Kind kind) {
  switch (kind) {
    case Kind::Start:
      return "Start";
    case Kind::Complete:
      return "Complete";
    case Kind::Fail:
      return "Fail";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Start";
}

void ProgressionAnalytics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  nlohmann::ordered_json params;
  params["game_key"] = ServiceSettings::Text(Settings::Of(world_), "progression.game_key", "local-game-key");
  log_.Append("progression", "session_start", std::move(params));
}

bool ProgressionAnalytics::AddProgressionEvent(Kind kind, const std::string& environment, const std::string& stage) {
  if (!initialized_) {
    Log::Warning("Progression event dropped: progression analytics is not initialised");
    return false;
  }
  nlohmann::ordered_json params;
  params["kind"] = KindName(kind);
  params["environment"] = environment;
  params["stage"] = stage;
  log_.Append("progression", "progression", std::move(params));
  return true;
}

}  // namespace fr
