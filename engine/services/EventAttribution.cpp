/*
 * Checks the form of each event token and appends the well-formed ones to the world's
 * AnalyticsLog. The constructor fetches that log and keeps a reference to it, so the log must
 * outlive this service.
 */
#include "engine/services/EventAttribution.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsLog.h"

namespace fr {

EventAttribution& EventAttribution::Of(World& world) {
  if (auto* e = world.GetSystem<EventAttribution>()) return *e;
  return world.AddSystem<EventAttribution>(world);
}

EventAttribution::EventAttribution(World& world) : log_(AnalyticsLog::Of(world)) {}

bool EventAttribution::TrackEvent(const std::string& eventToken) {
  // Plain ranges keep the locale out of the test: "abc123" passes, while "ABC123" and "abc12" do
  // not.
  const bool wellFormed = eventToken.size() == 6 && std::all_of(eventToken.begin(), eventToken.end(), [](char c) {
                            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                          });
  if (!wellFormed) {
    Log::Error("Attribution event token \"" + eventToken + "\" is malformed: 6 lower-case letters and digits expected");
    return false;
  }
  nlohmann::ordered_json params;
  params["event_token"] = eventToken;
  log_.Append("attribution", "event", std::move(params));
  return true;
}

}  // namespace fr
