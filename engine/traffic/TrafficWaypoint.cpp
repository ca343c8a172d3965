/*
 * Chooses the onward waypoint in two passes over `next`: count the live entries, then walk to the
 * chosen one.
 */
#include "engine/traffic/TrafficWaypoint.h"

namespace fr {

TrafficWaypoint* TrafficWaypoint::Next(uint32_t pick) const {
  uint32_t live = 0;
  for (const auto& r : next)
    if (TrafficWaypoint* w = r.Get(); w && w->isActiveAndEnabled()) ++live;
  if (live == 0) return nullptr;
  // With 3 live entries, pick 7 gives 1, the second live one.
  uint32_t want = pick % live;
  for (const auto& r : next) {
    TrafficWaypoint* w = r.Get();
    if (!w || !w->isActiveAndEnabled()) continue;
    if (want == 0) return w;
    --want;
  }
  return nullptr;
}

}  // namespace fr
