/*
 * Finds a component type's fields and operations by linear, exact-name search, and attaches
 * factory-made instances to objects.
 */
#include "engine/data/ComponentType.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace fr {

const FieldAccess* ComponentType::FindField(std::string_view field) const {
  for (auto& f : fields_)
    if (f->name() == field) return f.get();
  return nullptr;
}

const OpInfo* ComponentType::FindOp(std::string_view op) const {
  // The pointer aims into the ops_ vector, so registering another operation may invalidate it.
  for (auto& o : ops_)
    if (o.name == op) return &o;
  return nullptr;
}

Component* ComponentType::AddTo(GameObject& object) const {
  return object.AddComponent(factory_(), executionOrder_);
}

}  // namespace fr
