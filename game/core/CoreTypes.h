#pragma once
// Field tables of the game-data components.
namespace fr {
class TypeRegistry;
}

namespace game {

void RegisterCoreTypes(fr::TypeRegistry& registry);

}  // namespace game
