#pragma once
// Field-table registration of the fires, breakable doors, pickups and their marker components.
#include "engine/data/TypeRegistry.h"

namespace game {

// Registers the enum CameraModes and the types ParticleCollision, AIFire, Breakable, FireHealth,
// WaterStream, PickupScript and CashPickup once; later calls change nothing.
void RegisterWorldTypes(fr::TypeRegistry& reg);

}  // namespace game
