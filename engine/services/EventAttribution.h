#pragma once
// The event-attribution service, local: each tracked event is a record of service "attribution"
// named "event" with the param "event_token". Main thread only.
#include <string>

#include "engine/core/WorldSystem.h"

namespace fr {

class AnalyticsLog;

class EventAttribution final : public WorldSystem {
 public:
  // The world's service, created on first use (see AnalyticsLog::Of for when).
  static EventAttribution& Of(World& world);
  explicit EventAttribution(World& world);

  // Records one event. A token that is not 6 lower-case letters and digits is dropped with the
  // error "Attribution event token \"<token>\" is malformed: 6 lower-case letters and digits
  // expected" and false is returned.
  bool TrackEvent(const std::string& eventToken);

 private:
  AnalyticsLog& log_;
};

}  // namespace fr
