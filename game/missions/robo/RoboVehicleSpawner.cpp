/*
 * Hands its own object to RoboModeManager as the spawn place, so the manager's Instance must be
 * set before this OnStart runs.
 */
#include "game/missions/robo/RoboVehicleSpawner.h"

#include "engine/core/Log.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

void RoboVehicleSpawner::OnStart() {
  RoboModeManager* manager = RoboModeManager::Instance.Get();
  if (!manager) {
    fr::Log::Error("RoboModeManager Not Initialized");
    return;
  }
  if (UseSportsCar)
    manager->SpawnSportsCar(&gameObject());
  else
    manager->SpawnCharacter(&gameObject());
}

}  // namespace game
