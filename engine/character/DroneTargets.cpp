/*
 * Finds the world's DroneTargets system, or adds it on the first request.
 */
#include "engine/character/DroneTargets.h"

#include "engine/core/World.h"

namespace fr {

DroneTargets& DroneTargets::Of(World& world) {
  if (auto* targets = world.GetSystem<DroneTargets>()) return *targets;
  return world.AddSystem<DroneTargets>();
}

}  // namespace fr
