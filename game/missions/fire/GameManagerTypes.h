#pragma once
// Field-table registration of the fire mission controller.
#include "engine/data/TypeRegistry.h"

namespace game {

// Registers GameManager (fields and bindable operations) once; later calls change nothing.
void RegisterGameManagerTypes(fr::TypeRegistry& reg);

}  // namespace game
