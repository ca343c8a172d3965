#pragma once
// A marker on the minimap (an objective or a destination): a map item that stays on the map's
// rim while it is out of range, with a label. Markers are usually destroyed once reached.
#include <string>

#include "engine/minimap/MapItem.h"

namespace fr {

class MapMarker : public MapItem {
 public:
  MapMarker() {
    clampToBorder = true;
    rotateWithObject = false;
  }
  // Designer field: a short text drawn next to the marker; may be empty.
  std::string label;
};

}  // namespace fr
