/*
 * Keeps the tables of registered component, struct and enum types and uses them to read fields,
 * write fields and call operations on live components by name. Registration fills the tables, and
 * all three kinds share one set of names. Access then starts from a component's runtime type,
 * finds the field or operation in that type's table and applies it to the object that Owner
 * returns. Failures come back as false with a text in error, while registration conflicts are
 * logged.
 */
#include "engine/data/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/WorldRefs.h"

namespace fr {
namespace {

// Falls back to the raw name when demangling fails. The buffer comes from malloc, so it is copied
// into the string and then released with free, which accepts null.
std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = (status == 0 && out) ? out : name;
  std::free(out);
  return result;
}

// Names references by stable id or path in the running world.
class WorldSaveContext final : public SaveContext {
 public:
  nlohmann::json RefText(const GameObject* target) override {
    if (!target) return nullptr;
    return WorldRefs::Name(*target);
  }
};

// Resolves references against the running world at Flush; keeps the first problem.
class WorldLoadContext final : public LoadContext {
 public:
  explicit WorldLoadContext(const World& world) : world_(world) {}
  World* world() const override { return const_cast<World*>(&world_); }
  void DeferRef(const std::string& text, std::function<std::string(GameObject&)> assign) override {
    // The label is taken now because the reference is resolved later, when a different label may
    // be in force.
    pending_.push_back({text, std::move(assign), Label()});
  }
  void Flush() override {
    // Works on a moved-out list, so an assign that defers another reference appends to the fresh
    // pending_ and cannot invalidate this loop. Such a reference waits for the next Flush.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
      GameObject* target = WorldRefs::Resolve(world_, p.text);
      // An empty string means success, both here and as the result of assign.
      std::string problem = target ? p.assign(*target) : "reference \"" + p.text + "\" not found";
      if (!problem.empty()) {
        MarkFailed();
        Report(p.label, problem);
      }
    }
  }
  const std::string& error() const { return error_; }

 protected:
  void Report(const std::string& label, const std::string& problem) override {
    if (error_.empty()) error_ = label + ": " + problem;
  }

 private:
  struct Pending {
    std::string text;
    std::function<std::string(GameObject&)> assign;
    std::string label;
  };
  const World& world_;
  std::vector<Pending> pending_;
  std::string error_;
};

}  // namespace

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry* registry = new TypeRegistry();  // outlives static destructors
  return *registry;
}

const StructType* FindStructType(std::type_index type) { return TypeRegistry::Get().FindStruct(type); }
const EnumNames* FindEnumNames(std::type_index type) { return TypeRegistry::Get().FindEnum(type); }
std::string TypeNameOf(std::type_index type) { return TypeRegistry::Get().NameOf(type); }

std::string OpInfo::ArgTypeName(Value::Kind kind, std::type_index argClass) {
  if (kind != Value::Kind::Object) return Value::KindName(kind);
  return TypeRegistry::Get().NameOf(argClass);
}

// Returns a type to fill in whatever happens, so the caller needs no error path. Registering the
// same type under the same name again empties the existing entry and reuses it, which keeps
// pointers to the ComponentType valid.
ComponentType& TypeRegistry::NewComponentType(const std::string& name, std::type_index type) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    ComponentType& existing = *it->second;
    if (existing.name() == name) {
      existing.fields_.clear();
      existing.ops_.clear();
      return existing;
    }
    Log::Error("TypeRegistry: " + Demangle(type.name()) + " is already registered as " + existing.name());
  } else if (byName_.contains(name) || otherNames_.contains(name)) {
    Log::Error("TypeRegistry: type name " + name + " is already registered for another type");
  } else {
    // The maps hold raw pointers into types_. They survive growth of the vector because each type
    // is its own heap object.
    types_.push_back(std::make_unique<ComponentType>(name, type));
    byType_[type] = types_.back().get();
    byName_[name] = types_.back().get();
    return *types_.back();
  }
  // A rejected type is kept alive for the caller to fill, but it enters no lookup table. If Door
  // is taken by one class, a second class asking for Door gets such an entry and Find still
  // returns the first.
  rejectedTypes_.push_back(std::make_unique<ComponentType>(name, type));
  return *rejectedTypes_.back();
}

// Follows the same rules as NewComponentType, except that the name goes into otherNames_. Looking
// up a struct's name with Find therefore gives nullptr, as that searches component names only.
StructType& TypeRegistry::NewStructType(const std::string& name, std::type_index type) {
  if (auto it = structByType_.find(type); it != structByType_.end()) {
    StructType& existing = *it->second;
    if (existing.name() == name) {
      existing.fields_.clear();
      return existing;
    }
    Log::Error("TypeRegistry: " + Demangle(type.name()) + " is already registered as " + existing.name());
  } else if (byName_.contains(name) || otherNames_.contains(name)) {
    Log::Error("TypeRegistry: type name " + name + " is already registered for another type");
  } else {
    structs_.push_back(std::make_unique<StructType>(name, type));
    structByType_[type] = structs_.back().get();
    otherNames_.emplace(name, type);
    return *structs_.back();
  }
  rejectedStructs_.push_back(std::make_unique<StructType>(name, type));
  return *rejectedStructs_.back();
}

// Registering the same enum again under its own name replaces its list of values. Both checks come
// before any change, so a refused call leaves the tables as they were.
void TypeRegistry::AddEnum(const std::string& name, std::type_index type, EnumNames names) {
  auto other = otherNames_.find(name);
  // A name already in otherNames_ is a conflict only if it belongs to a different type; otherwise
  // this is a repeat registration.
  if (byName_.contains(name) || (other != otherNames_.end() && other->second != type)) {
    Log::Error("TypeRegistry: type name " + name + " is already registered for another type");
    return;
  }
  if (auto it = enums_.find(type); it != enums_.end() && it->second.first != name) {
    Log::Error("TypeRegistry: " + Demangle(type.name()) + " is already registered as " + it->second.first);
    return;
  }
  otherNames_.emplace(name, type);
  enums_[type] = {name, std::move(names)};
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// The match is on the exact runtime type. A class derived from a registered component is not found
// through its base and needs its own registration.
const ComponentType* TypeRegistry::TypeOf(const Component& component) const {
  return Find(std::type_index(typeid(component)));
}

const StructType* TypeRegistry::FindStruct(std::type_index type) const {
  auto it = structByType_.find(type);
  return it == structByType_.end() ? nullptr : it->second;
}

const EnumNames* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second.second;
}

// GameObject is answered first because it is not a component type in the tables, yet references
// and operation arguments can name it.
std::string TypeRegistry::NameOf(std::type_index type) const {
  if (type == typeid(GameObject)) return "GameObject";
  if (auto* c = Find(type)) return c->name();
  if (auto* s = FindStruct(type)) return s->name();
  if (auto it = enums_.find(type); it != enums_.end()) return it->second.first;
  return Demangle(type.name());
}

// Lists types in registration order, without the rejected ones.
std::vector<const ComponentType*> TypeRegistry::Types() const {
  std::vector<const ComponentType*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

// On failure out is left untouched and error says whether the type or the field was unknown.
// References are written as ids or paths through WorldSaveContext.
bool TypeRegistry::GetField(const Component& component, std::string_view field, nlohmann::json& out,
                            std::string& error) const {
  const ComponentType* type = TypeOf(component);
  if (!type) {
    error = "component type " + NameOf(typeid(component)) + " is not registered";
    return false;
  }
  const FieldAccess* f = type->FindField(field);
  if (!f) {
    error = "no field " + std::string(field) + " on " + type->name();
    return false;
  }
  WorldSaveContext ctx;
  out = f->Get(type->Owner(component), ctx);
  return true;
}

bool TypeRegistry::SetField(Component& component, std::string_view field, const nlohmann::json& value,
                            std::string& error) const {
  const ComponentType* type = TypeOf(component);
  if (!type) {
    error = "component type " + NameOf(typeid(component)) + " is not registered";
    return false;
  }
  const FieldAccess* f = type->FindField(field);
  if (!f) {
    error = "no field " + std::string(field) + " on " + type->name();
    return false;
  }
  WorldLoadContext ctx(component.world());
  // Puts type and field in front of a reported problem, for example: Door.target: reference "Key"
  // not found.
  LabelScope label(ctx, type->name() + "." + f->name());
  if (f->Set(type->Owner(component), value, ctx)) return true;
  error = ctx.error();
  return false;
}

bool TypeRegistry::CallOp(Component& component, std::string_view op, const Value& arg, std::string& error) const {
  const ComponentType* type = TypeOf(component);
  if (!type) {
    error = "component type " + NameOf(typeid(component)) + " is not registered";
    return false;
  }
  const OpInfo* info = type->FindOp(op);
  if (!info) {
    error = "no operation " + std::string(op) + " on " + type->name();
    return false;
  }
  // The operation reports failure through its returned text; empty means it succeeded.
  std::string problem = info->call(type->Owner(component), arg);
  if (problem.empty()) return true;
  error = type->name() + "." + info->name + ": " + problem;
  return false;
}

// Picks the first live component, in the object's own order, whose type has the operation. An
// empty componentType accepts any registered type. The info pointer is optional and is written
// only when something is found, so it keeps its old value on nullptr.
Component* TypeRegistry::FindOp(const GameObject& object, std::string_view op, std::string_view componentType,
                                const OpInfo** info) const {
  for (auto& c : object.components()) {
    if (!c->IsAlive()) continue;
    const ComponentType* type = TypeOf(*c);
    if (!type || (!componentType.empty() && type->name() != componentType)) continue;
    if (const OpInfo* found = type->FindOp(op)) {
      if (info) *info = found;
      return c.get();
    }
  }
  return nullptr;
}

// Runs the operation on one component only, even if several on the object offer it. The component
// overload then looks the operation up again and words any error from the call itself.
bool TypeRegistry::CallOp(GameObject& object, std::string_view op, const Value& arg, std::string& error,
                          std::string_view componentType) const {
  Component* c = FindOp(object, op, componentType);
  if (!c) {
    error = "no operation " + std::string(op);
    if (!componentType.empty()) error += " on " + std::string(componentType);
    return false;
  }
  return CallOp(*c, op, arg, error);
}

}  // namespace fr
