#pragma once
// Ref<T>: a handle (index + generation) to a game object or component. It reads as missing
// (nullptr, false) from the moment its target is destroyed; it never dangles.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace fr {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // A reference to `target` when it is a T, else an empty one.
  static Ref FromObject(Object* target) { return Ref(dynamic_cast<T*>(target)); }

  // The target, or nullptr when none was set or it has been destroyed.
  T* Get() const { return static_cast<T*>(static_cast<Object*>(Object::Find(id_))); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  ObjectId Id() const { return id_; }
  void Reset() { id_ = ObjectId{}; }

  // Two refs are equal when they name the same target (two missing targets compare equal).
  template <class U>
  bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  ObjectId id_;
};

}  // namespace fr
