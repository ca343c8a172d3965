/*
 * Builds the field tables of three traffic component types, each as one chain on the registry that
 * pairs a text name with a pointer to a member. The chains do not depend on one another, so their
 * order does not matter.
 */
#include "engine/traffic/TrafficTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/traffic/CrossroadLight.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficWaypoint.h"

namespace fr {

void RegisterTrafficTypes(TypeRegistry& r) {
  // The text names are independent of the C++ members: renaming a member leaves its string as it
  // was, while changing a string changes the name the field is registered under.
  r.Register<TrafficWaypoint>("TrafficWaypoint")
      .Field("next", &TrafficWaypoint::next)
      .Field("light", &TrafficWaypoint::light);

  r.Register<CrossroadLight>("CrossroadLight")
      .Field("greenDuration", &CrossroadLight::greenDuration)
      .Field("yellowDuration", &CrossroadLight::yellowDuration)
      .Field("redDuration", &CrossroadLight::redDuration)
      .Field("offset", &CrossroadLight::offset)
      .Field("greenLamp", &CrossroadLight::greenLamp)
      .Field("yellowLamp", &CrossroadLight::yellowLamp)
      .Field("redLamp", &CrossroadLight::redLamp);

  r.Register<TrafficCar>("TrafficCar")
      .Field("target", &TrafficCar::target)
      .Field("maxSpeed", &TrafficCar::maxSpeed)
      .Field("acceleration", &TrafficCar::acceleration)
      .Field("braking", &TrafficCar::braking)
      .Field("stopDistance", &TrafficCar::stopDistance)
      .Field("followDistance", &TrafficCar::followDistance)
      .Field("lookAhead", &TrafficCar::lookAhead)
      .Field("laneWidth", &TrafficCar::laneWidth)
      .Field("turnSpeed", &TrafficCar::turnSpeed)
      .Field("routeSeed", &TrafficCar::routeSeed);
}

}  // namespace fr
