#pragma once
// RectMask: clips the drawing and the pointer hits of everything below its object to its rect
// (the object itself is not clipped). Nested masks clip to their overlap.
#include "engine/ui/UiBehaviour.h"

namespace fr {

class RectMask final : public UiBehaviour {};

}  // namespace fr
