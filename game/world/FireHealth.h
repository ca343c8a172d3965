#pragma once
// FireHealth: a marker that scene objects may carry; it has no data and no behaviour.
#include "engine/core/Component.h"

namespace game {

// Marks an object as part of a fire's health display; does nothing.
class FireHealth : public fr::Component {};

}  // namespace game
