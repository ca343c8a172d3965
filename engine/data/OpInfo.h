#pragma once
// OpInfo: a bindable operation of a component type: a name, at most one argument, and the call.
#include <functional>
#include <string>
#include <typeindex>

#include "engine/data/Value.h"

namespace fr {

struct OpInfo {
  std::string name;
  // Kind of the argument (None: the operation takes none).
  Value::Kind arg = Value::Kind::None;
  // For object arguments: GameObject or the component type the operation wants.
  std::type_index argClass = typeid(void);
  // Calls it on the owner (the component as its registered type); returns "" or the problem.
  std::function<std::string(void* owner, const Value& arg)> call;

  // "int", "float", "bool", "string", "GameObject", the component type name, or "none".
  std::string ArgTypeName() const { return ArgTypeName(arg, argClass); }
  static std::string ArgTypeName(Value::Kind kind, std::type_index argClass);
};

// True when a value of kind `given` can be passed where `wanted` is expected (int widens to float).
inline bool ValueFits(Value::Kind wanted, Value::Kind given) {
  if (wanted == given) return true;
  return wanted == Value::Kind::Float && given == Value::Kind::Int;
}

}  // namespace fr
