#pragma once
// WaterStream: a marker on the objects whose trigger colliders carry water or extinguisher spray;
// it has no data and no behaviour (fires react to the "Water" tag).
#include "engine/core/Component.h"

namespace game {

// Marks an object as a water or spray stream; does nothing.
class WaterStream : public fr::Component {};

}  // namespace game
