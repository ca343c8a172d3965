#pragma once
// Field tables of the rope components, so that scene files can place hoses and their connections.
namespace fr {

class TypeRegistry;

// Registers Rope and RopeConnection under their class names with their designer fields, and the
// RopeConnectionType names. Calling it again registers the same tables afresh.
void RegisterRopeTypes(TypeRegistry& registry);

}  // namespace fr
