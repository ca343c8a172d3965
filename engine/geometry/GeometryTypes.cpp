/*
 * Ties six PrimitiveType values to their text names in the registry it is given; a value added to
 * the enum needs a row here to gain a name.
 */
#include "engine/geometry/GeometryTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/geometry/Mesh.h"

namespace fr {

void RegisterPrimitiveTypeEnum(TypeRegistry& r) {
  r.RegisterEnum<PrimitiveType>("PrimitiveType", {{"Box", PrimitiveType::Box}, {"Cylinder", PrimitiveType::Cylinder},
                                                  {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
                                                  {"Plane", PrimitiveType::Plane}, {"Wheel", PrimitiveType::Wheel}});
}

}  // namespace fr
