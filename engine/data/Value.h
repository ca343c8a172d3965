#pragma once
// Value: the argument of an operation call (none, int, float, bool, string or object reference).
#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace fr {

class GameObject;

class Value {
 public:
  enum class Kind { None, Int, Float, Bool, String, Object };

  Value() = default;
  Value(int v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(static_cast<float>(v)) {}
  Value(bool v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char* v) : data_(std::string(v ? v : "")) {}
  Value(Object* v) : data_(Ref<Object>(v)) {}
  template <class T>
  Value(const Ref<T>& v) : data_(Ref<Object>(static_cast<Object*>(v.Get()))) {}

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNone() const { return kind() == Kind::None; }
  // Each accessor reads the held value; another kind reads as 0 / false / "" / nullptr.
  int AsInt() const;
  // Ints widen to float.
  float AsFloat() const;
  bool AsBool() const;
  const std::string& AsString() const;
  // The target object, or nullptr when none is held or it has been destroyed.
  Object* AsObject() const;

  // "none", "int", "float", "bool", "string" or "object".
  static const char* KindName(Kind kind);
  // Readable form for log lines: 3, 2.5, true, "text", #<name>, none.
  std::string ToString() const;

  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, int, float, bool, std::string, Ref<Object>> data_;
};

}  // namespace fr
