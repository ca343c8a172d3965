#pragma once
// Field-table registration of the refugees and their drop-off points.
namespace fr {
class TypeRegistry;
}

namespace game {

// Registers RefugeeCharacter and MiscObjectHandler once; later calls change nothing.
void RegisterRefugeeTypes(fr::TypeRegistry& reg);

}  // namespace game
