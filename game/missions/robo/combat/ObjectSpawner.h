#pragma once
// ObjectSpawner: a marker the robot levels place where objects appear; it has no behaviour.
#include "engine/core/Component.h"

namespace game {

class ObjectSpawner : public fr::Component {};

}  // namespace game
