#pragma once
// ComponentType: the field table of one registered component type: name, execution order,
// factory, designer fields (defaults: a default-constructed instance) and bindable operations.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/FieldAccess.h"
#include "engine/data/OpInfo.h"

namespace fr {

class Component;
class GameObject;

class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  // Type priority used when the field tables add the component (T::ExecutionOrder, else 0).
  int executionOrder() const { return executionOrder_; }
  const std::vector<std::unique_ptr<FieldAccess>>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  // The field / operation with this name, or nullptr.
  const FieldAccess* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op) const;

  // A new default instance, not attached to any object.
  std::unique_ptr<Component> Create() const { return factory_(); }
  // Adds a default instance to the object, with the usual hooks of AddComponent.
  Component* AddTo(GameObject& object) const;
  // The owner pointer that this type's fields and operations take.
  void* Owner(Component& c) const { return cast_(&c); }
  const void* Owner(const Component& c) const { return cast_(const_cast<Component*>(&c)); }
  // The default-constructed instance that "unchanged" is measured against.
  const Component& prototype() const { return *prototype_; }

 private:
  friend class TypeRegistry;
  template <class>
  friend class ComponentTypeBuilder;
  std::string name_;
  std::type_index type_;
  int executionOrder_ = 0;
  std::function<std::unique_ptr<Component>()> factory_;
  void* (*cast_)(Component*) = nullptr;
  std::unique_ptr<Component> prototype_;
  std::vector<std::unique_ptr<FieldAccess>> fields_;
  std::vector<OpInfo> ops_;
};

}  // namespace fr
