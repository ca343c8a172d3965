#pragma once
// Names of the geometry enums for scene files; render meshes and collision meshes both name
// their primitive with them.
namespace fr {

class TypeRegistry;

// Registers the names of PrimitiveType ("Box", "Cylinder", "Sphere", "Capsule", "Plane",
// "Wheel"); calling it again registers the same names afresh.
void RegisterPrimitiveTypeEnum(TypeRegistry& registry);

}  // namespace fr
