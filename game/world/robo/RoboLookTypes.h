#pragma once
// Registers the component types of the robot mode's models (robot rig, transformation models,
// turrets, muzzle flashes) and their animation state machines.
#include "engine/data/TypeRegistry.h"

namespace game {

// Safe to call again: types already known are left as they are.
void RegisterRoboLookTypes(fr::TypeRegistry& reg);

}  // namespace game
