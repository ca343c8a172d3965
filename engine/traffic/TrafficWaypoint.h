#pragma once
// A point of the road network. Cars drive from waypoint to waypoint in straight lines; where a
// waypoint has several `next` entries each car picks one from its own deterministic sequence.
// A waypoint with a `light` is a stop line: cars heading to it stop `TrafficCar::stopDistance`
// before it while the light is not green (unless they are too close to stop).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class CrossroadLight;

class TrafficWaypoint : public Component {
 public:
  // Designer fields.
  std::vector<Ref<TrafficWaypoint>> next;  // where a car may go from here; none: end of the road
  Ref<CrossroadLight> light;               // makes this waypoint a stop line

  // The live next waypoint number `pick` (modulo the live ones), or nullptr at the end of the road.
  TrafficWaypoint* Next(uint32_t pick) const;
  glm::vec3 position() const { return transform().position(); }
};

}  // namespace fr
