#pragma once
// The world's default drone-camera target resolver: the one every DroneCamera of the world asks
// when its own resolver names no drone. The game installs one that names the drone of the running
// mission; a fresh world has none.
#include "engine/character/DroneCamera.h"
#include "engine/core/WorldSystem.h"

namespace fr {

class DroneTargets final : public WorldSystem {
 public:
  // The world's resolvers; added on first use, with no default resolver.
  static DroneTargets& Of(World& world);

  // Names the drone to follow, or nullptr; empty while no resolver is installed.
  DroneCamera::TargetResolver defaultResolver;
};

}  // namespace fr
