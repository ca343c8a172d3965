#pragma once
// Field tables of the traffic components, so that scene files can lay out road networks, lights
// and cars.
namespace fr {

class TypeRegistry;

// Registers TrafficWaypoint, CrossroadLight and TrafficCar under their class names with their
// designer fields. Calling it again registers the same tables afresh.
void RegisterTrafficTypes(TypeRegistry& registry);

}  // namespace fr
