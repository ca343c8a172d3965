/*
 * Completes a transformation prepared at a parking point. The action and the place come from
 * static state, read at the moment ChangeController is called, so a point used in between changes
 * the outcome.
 */
#include "game/missions/robo/TranformerRobos.h"

#include "engine/core/Log.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

void TranformerRobos::ChangeController() {
  RoboModeManager* manager = RoboModeManager::Instance.Get();
  if (!manager) {
    fr::Log::Error("RoboModeManager Not Initialized");
    return;
  }
  switch (RoboModeManager::CurrentTransformAction) {
    case RoboActions::SwitchTruckToRobo:
    case RoboActions::SwitchRCTruckToRobo:
    case RoboActions::SwitchSportsCarToRobo:
      manager->EnableFireFighter(TransformedPoint);
      break;
    case RoboActions::SwitchRoboToRCTruck:
      // Robot-to-vehicle points do not set TransformedPoint, so this is the place left by the last
      // vehicle-to-robot point.
      manager->EnableRCTruckControls(TransformedPoint);
      break;
    case RoboActions::SwitchRoboToFireTruck:
      manager->DisableFireFighter();
      break;
    case RoboActions::SwitchRoboToSportsCar:
      // The player drives the car the robot folded into.
      manager->EnableSportsCarControls();
      break;
    case RoboActions::EnableDrone:
    case RoboActions::EnableCarShooting:
      break;
  }
}

}  // namespace game
