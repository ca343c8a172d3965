#pragma once
// RoboVehicleSpawner: the spawn point of a robot mission. In its first frame it has the robot
// mission controller place the sports car (UseSportsCar) or the garage truck at its own transform;
// without a controller it logs "RoboModeManager Not Initialized" and places nothing.
#include "engine/core/Component.h"

namespace game {

class RoboVehicleSpawner : public fr::Component {
 public:
  // Spawn the sports car instead of the garage truck.
  bool UseSportsCar = false;

  // Spawns the vehicle here through RoboModeManager::Instance.
  void OnStart() override;
};

// SportsCarLevel: marks a level that is played in the sports car; it has no data or behaviour.
class SportsCarLevel : public fr::Component {};

}  // namespace game
