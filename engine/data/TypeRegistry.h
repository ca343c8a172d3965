#pragma once
// TypeRegistry: the field tables of every component, struct and enum type. Each type registers
// once, from a registration function called at start-up (no static initialisers):
//   auto& r = fr::TypeRegistry::Get();
//   r.RegisterStruct<Row>("Row").Field("delay", &Row::delay);
//   r.Register<Hose>("Hose").Field("rows", &Hose::rows).Field("target", &Hose::target).Required()
//       .Op("Spray", &Hose::Spray);
// Registering a type again under the same name starts its table afresh.
// The same tables serve scene files, Instantiate, the scenario runner and tools.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/ComponentType.h"
#include "engine/data/ComponentTypeBuilder.h"
#include "engine/data/StructType.h"
#include "engine/data/StructTypeBuilder.h"
#include "engine/data/TypeLookup.h"
#include "engine/data/Value.h"

namespace fr {

class World;

class TypeRegistry {
 public:
  // The process-wide registry (main thread only).
  static TypeRegistry& Get();

  // Registers component type T (default-constructible) under `name`; execution order is
  // T::ExecutionOrder when it exists, else 0.
  template <class T>
  ComponentTypeBuilder<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    ComponentType& type = NewComponentType(name, typeid(T));
    if constexpr (requires { T::ExecutionOrder; })
      type.executionOrder_ = T::ExecutionOrder;
    else
      type.executionOrder_ = 0;
    type.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.cast_ = [](Component* c) -> void* { return static_cast<void*>(static_cast<T*>(c)); };
    type.prototype_ = std::make_unique<T>();
    return ComponentTypeBuilder<T>(type);
  }
  // Registers plain struct S (default-constructible) as a field kind.
  template <class S>
  StructTypeBuilder<S> RegisterStruct(const std::string& name) {
    static_assert(std::is_default_constructible_v<S>);
    return StructTypeBuilder<S>(NewStructType(name, typeid(S)));
  }
  // Lets enum E be written and read by name (integers are read as well).
  template <class E>
  void RegisterEnum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumNames names;
    for (auto& [n, v] : values) names.emplace_back(n, static_cast<int64_t>(v));
    AddEnum(name, typeid(E), std::move(names));
  }

  // The registered component type, or nullptr.
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  template <class T>
  const ComponentType* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type of a component (its dynamic type), or nullptr.
  const ComponentType* TypeOf(const Component& component) const;
  const StructType* FindStruct(std::type_index type) const;
  const EnumNames* FindEnum(std::type_index type) const;
  // The registered name of any type, else its demangled C++ name.
  std::string NameOf(std::type_index type) const;
  // Component types in registration order.
  std::vector<const ComponentType*> Types() const;

  // --- generic access (scenario runner, tools) ---
  // The field as JSON (references as "#id" or "/Root/Path"); false with `error` when unknown.
  bool GetField(const Component& component, std::string_view field, nlohmann::json& out, std::string& error) const;
  // Sets the field from JSON (references resolved in the component's world); on a wrong type or a
  // reference that names nothing the field is unchanged and `error` says why.
  bool SetField(Component& component, std::string_view field, const nlohmann::json& value, std::string& error) const;
  // Calls an operation of the component; false with `error` when missing or the argument does not fit.
  bool CallOp(Component& component, std::string_view op, const Value& arg, std::string& error) const;
  // The first live component of the object (of type `componentType` when not empty) with the
  // operation, or nullptr; `info` receives the operation.
  Component* FindOp(const GameObject& object, std::string_view op, std::string_view componentType,
                    const OpInfo** info = nullptr) const;
  // Finds the operation on any component of the object and calls it.
  bool CallOp(GameObject& object, std::string_view op, const Value& arg, std::string& error,
              std::string_view componentType = "") const;

 private:
  TypeRegistry() = default;
  ComponentType& NewComponentType(const std::string& name, std::type_index type);
  StructType& NewStructType(const std::string& name, std::type_index type);
  void AddEnum(const std::string& name, std::type_index type, EnumNames names);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
  std::map<std::string, ComponentType*, std::less<>> byName_;
  std::vector<std::unique_ptr<StructType>> structs_;
  std::unordered_map<std::type_index, StructType*> structByType_;
  std::map<std::string, std::type_index, std::less<>> otherNames_;
  std::unordered_map<std::type_index, std::pair<std::string, EnumNames>> enums_;
  std::vector<std::unique_ptr<ComponentType>> rejectedTypes_;
  std::vector<std::unique_ptr<StructType>> rejectedStructs_;
};

}  // namespace fr
