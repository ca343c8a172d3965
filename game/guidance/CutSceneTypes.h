#pragma once
// Field-table registration of the intro cut-scenes, the camera flight, the typed text and the
// drone tutorial.
#include "engine/data/TypeRegistry.h"

namespace game {

// Registers CutScene, CutSceneCamera, CutScneneFighters, CameraFlight, AutoType and
// DroneTutorial once; later calls change nothing.
void RegisterCutSceneTypes(fr::TypeRegistry& reg);

}  // namespace game
