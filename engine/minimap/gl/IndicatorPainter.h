#pragma once
// Draws the off-screen indicator overlay's markers in the window: a bracketed box over each
// target inside the view, an arrow at the screen's edge pointing to each target outside it, and
// the distance in metres next to either, in the target's colours.
#include <glm/glm.hpp>

struct ImDrawList;
struct ImFont;

namespace fr {

class OffscreenIndicator;
struct IndicatorMarker;

class IndicatorPainter {
 public:
  // Paints every visible marker of `overlay`'s targets on a screen `screenPixels` high; `scale`
  // converts pixels to the draw list's coordinates. Returns the markers painted.
  static int Paint(const OffscreenIndicator& overlay, ImDrawList& list, ImFont* font, float screenPixelsHigh,
                   float scale);
  // Paints one marker.
  static void PaintMarker(const IndicatorMarker& marker, ImDrawList& list, ImFont* font, float screenPixelsHigh,
                          float scale);
};

}  // namespace fr
