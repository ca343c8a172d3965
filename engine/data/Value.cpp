/*
 * Reads the single alternative a Value holds: the accessors probe the variant with get_if and fall
 * back to a neutral result on another kind. ToString and operator== branch on the kind before they
 * read the content.
 */
#include "engine/data/Value.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/JsonText.h"

namespace fr {

int Value::AsInt() const {
  if (auto* v = std::get_if<int>(&data_)) return *v;
  return 0;
}

// A held 3 reads as 3.0 here, but AsInt does not convert back: a held 2.5 reads as 0 there.
float Value::AsFloat() const {
  if (auto* v = std::get_if<float>(&data_)) return *v;
  if (auto* v = std::get_if<int>(&data_)) return static_cast<float>(*v);
  return 0.0f;
}

bool Value::AsBool() const {
  if (auto* v = std::get_if<bool>(&data_)) return *v;
  return false;
}

const std::string& Value::AsString() const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string empty;
  if (auto* v = std::get_if<std::string>(&data_)) return *v;
  return empty;
}

Object* Value::AsObject() const {
  if (auto* v = std::get_if<Ref<Object>>(&data_)) return v->Get();
  return nullptr;
}

const char* Value::KindName(Kind kind) {
  switch (kind) {
    case Kind::None: return "none";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Bool: return "bool";
    case Kind::String: return "string";
    case Kind::Object: return "object";
  }
  return "none";
}

std::string Value::ToString() const {
  switch (kind()) {
    case Kind::None: return "none";
    case Kind::Int: return std::to_string(AsInt());
    case Kind::Float: return FloatToJson(AsFloat()).dump();
    case Kind::Bool: return AsBool() ? "true" : "false";
    case Kind::String: return nlohmann::json(AsString()).dump();
    case Kind::Object: {
      Object* o = AsObject();
      if (auto* g = dynamic_cast<GameObject*>(o)) return "#" + g->name;
      if (auto* c = dynamic_cast<Component*>(o)) return "#" + c->gameObject().name;
      return "null";
    }
  }
  return "none";
}

// Int 1 and float 1.0 differ because kinds are compared first. Two references whose targets are
// gone are equal, as both read as nullptr.
bool Value::operator==(const Value& other) const {
  if (kind() != other.kind()) return false;
  if (kind() == Kind::Object) return AsObject() == other.AsObject();
  return data_ == other.data_;
}

}  // namespace fr
