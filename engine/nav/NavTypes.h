#pragma once
// Field tables of the navigation components, so that scene files can mark walkable geometry and
// place agents.
namespace fr {

class TypeRegistry;

// Registers NavAgent and NavWalkable under their class names with their designer fields and
// bindable operations. Calling it again registers the same tables afresh.
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace fr
