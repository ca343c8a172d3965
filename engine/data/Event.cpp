/*
 * Listeners run last, only if the persistent calls left this event alive.
 */
#include "engine/data/Event.h"

namespace fr {

void Event::Invoke() const {
  if (InvokePersistent(Value())) listeners_.Call();
}

}  // namespace fr
