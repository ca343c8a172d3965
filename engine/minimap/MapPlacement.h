#pragma once
// Where the minimap draws one item (see Minimap::Layout).
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace fr {

class MapItem;

struct MapPlacement {
  Ref<MapItem> item;
  glm::vec2 position{0.0f};  // from the map's centre: -1..1 reaches the rim (x right, y up)
  glm::vec2 pixels{0.0f};    // the same in the interface root's pixels
  float rotation = 0.0f;     // icon turn on the map, degrees clockwise, -180..180
  bool clamped = false;      // out of range and held on the rim
};

}  // namespace fr
