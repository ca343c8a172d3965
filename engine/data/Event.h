#pragma once
// Event: a field like a button's onClick. Invoke runs the designer-set persistent calls in order,
// then the run-time listeners.
#include <functional>

#include "engine/data/EventBase.h"
#include "engine/data/ListenerList.h"

namespace fr {

class Event : public EventBase {
 public:
  // Called at every later Invoke until removed; the token is unique within this event.
  ListenerToken AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
  // False when no run-time listener has this token.
  bool RemoveListener(ListenerToken token) { return listeners_.Remove(token); }
  // Removes the run-time listeners only; persistent calls stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Persistent calls in order, then listeners; safe against listeners added or removed meanwhile,
  // and it stops when a call destroys this event.
  void Invoke() const;

 private:
  ListenerList<> listeners_;
};

}  // namespace fr
