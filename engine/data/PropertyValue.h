#pragma once
// PropertyValue<R>: how the result of a property's getter is held as a field value.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

// How a getter's result is held as a field value: as it is, except that a pointer to a component
// is held as Ref<T> (and handed back to the setter as the pointer).
template <class R>
struct PropertyValue {
  using type = R;
  static const R& Wrap(const R& v) { return v; }
  static const R& Unwrap(const R& v) { return v; }
};
template <class T>
  requires std::is_base_of_v<Component, T>
struct PropertyValue<T*> {
  using type = Ref<T>;
  static Ref<T> Wrap(T* v) { return Ref<T>(v); }
  static T* Unwrap(const Ref<T>& v) { return v.Get(); }
};

}  // namespace fr
