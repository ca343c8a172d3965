#pragma once
// UiRect: an axis-aligned rectangle given by its min and max corners.
#include <algorithm>

#include <glm/glm.hpp>

namespace fr {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  // The rectangle spanned by two corners in any order.
  static UiRect FromCorners(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // True when the point lies inside or on the border; an empty or inverted rect contains nothing.
  bool Contains(glm::vec2 p) const {
    return min.x < max.x && min.y < max.y && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // The overlap of both rects (inverted when they do not overlap).
  UiRect Intersect(const UiRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace fr
