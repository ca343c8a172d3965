#pragma once
// Field-table registration of the robot levels' enemies, their guns and projectiles, the robot's
// gun trigger, and the traffic and marker components of the same scenes.
namespace fr {
class TypeRegistry;
}

namespace game {

// Registers every combat component type once; later calls change nothing.
void RegisterCombatTypes(fr::TypeRegistry& reg);

}  // namespace game
