#pragma once
// EventOf<A>: an event with one argument (a slider's value, a toggle's state). Persistent calls
// without an argument of their own receive the invoked value; listeners receive it too.
// A is int, float, bool, std::string or Ref<T>.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/data/EventBase.h"
#include "engine/data/ListenerList.h"

namespace fr {

// Kind of Value an argument type travels as.
template <class A>
constexpr Value::Kind ValueKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return Value::Kind::Bool;
  else if constexpr (std::is_same_v<D, int>)
    return Value::Kind::Int;
  else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>)
    return Value::Kind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return Value::Kind::String;
  else
    return Value::Kind::Object;
}

template <class A>
class EventOf : public EventBase {
  static_assert(ValueKindOf<A>() != Value::Kind::Object || requires(const A& a) { a.Get(); },
                "EventOf takes int, float, bool, std::string or Ref<T>");

 public:
  static constexpr Value::Kind kArgKind = ValueKindOf<A>();

  // Called at every later Invoke until removed; the token is unique within this event.
  ListenerToken AddListener(std::function<void(A)> listener) { return listeners_.Add(std::move(listener)); }
  // False when no run-time listener has this token.
  bool RemoveListener(ListenerToken token) { return listeners_.Remove(token); }
  // Removes the run-time listeners only; persistent calls stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Persistent calls in order (those without an argument get `arg`), then listeners; it stops
  // when a call destroys this event.
  void Invoke(const A& arg) const {
    if (InvokePersistent(Value(arg))) listeners_.Call(arg);
  }

 private:
  ListenerList<A> listeners_;
};

}  // namespace fr
