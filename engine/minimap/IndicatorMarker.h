#pragma once
// What the off-screen indicator overlay draws for one target (see OffscreenIndicator).
#include <glm/glm.hpp>

namespace fr {

struct IndicatorMarker {
  bool visible = false;      // something is drawn for the target
  bool onScreen = false;     // true: a box over the target; false: an arrow on the screen's edge
  bool showBox = false;
  bool showArrow = false;
  bool showDistance = false;
  glm::vec2 screenPosition{0.0f};  // pixels from the bottom left: the target, or the arrow's spot
  float arrowAngle = 0.0f;   // direction of the arrow, degrees counter-clockwise from screen right
  float distance = 0.0f;     // value of the distance text (metres)
  glm::vec4 color{1.0f};     // box colour on screen, arrow colour off screen
};

}  // namespace fr
