#pragma once
// PersistentCall: one designer-set call of an event: target object, optional component type,
// operation name and optional argument.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Value.h"

namespace fr {

struct PersistentCall {
  Ref<GameObject> target;
  // When not empty, only a component of this registered type is called.
  std::string component;
  std::string call;
  // None: no argument, or (for EventOf) the event's own argument.
  Value arg;
};

}  // namespace fr
