#pragma once
// Field-table registration of the robot mission: RoboActions, RoboForm, RoboTool, the controller
// RoboModeManager, the vehicle spawner, the transformation hand-over, the parking point, the level
// completer, the camera drag surface and the haptic player.
#include "engine/data/TypeRegistry.h"

namespace game {

// Registers every robot-mission type once; later calls change nothing.
void RegisterRoboTypes(fr::TypeRegistry& reg);

}  // namespace game
