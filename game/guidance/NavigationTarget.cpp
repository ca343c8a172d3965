/*
 * Publishes its object as the objective on create and again on start, so a controller whose
 * Instance appears in between is still reached.
 */
#include "game/guidance/NavigationTarget.h"

#include "game/missions/fire/GameManager.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

void NavigationTarget::Register() {
  if (GameManager::Instance) GameManager::NavigationTarget = &gameObject();
  if (RoboModeManager* robot = RoboModeManager::Instance.Get()) robot->RegisterNavigationTarget(&gameObject());
}

}  // namespace game
