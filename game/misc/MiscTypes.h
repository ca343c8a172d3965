#pragma once
// Field-table registration of the small scene behaviours: glow, texture and UV scrolling, the
// light and shadow switches, the random animation set, the rotators, the child counter, the
// player trigger action, the fill-bar reset and the delayed activator.
#include "engine/data/TypeRegistry.h"

namespace game {

// Registers every small scene behaviour once; later calls change nothing.
void RegisterMiscTypes(fr::TypeRegistry& reg);

}  // namespace game
