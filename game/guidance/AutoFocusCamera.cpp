/*
 * Gives the vehicle's framing to a single controller, fire before robot; with neither present the
 * values are not kept for later.
 */
#include "game/guidance/AutoFocusCamera.h"

#include "game/missions/fire/GameManager.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

void AutoFocusCamera::AdjustCamera() {
  if (GameManager* gm = GameManager::Instance.Get())
    gm->AdjustCamera(Distance, Height);
  else if (RoboModeManager* robot = RoboModeManager::Instance.Get())
    robot->AdjustCamera(Distance, Height);
}

}  // namespace game
