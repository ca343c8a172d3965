#pragma once
// UiPlacement: where one element of a canvas is. Canvas units have their origin at the bottom
// left of the canvas with y up; screen pixels have their origin at the top left with y down.
#include "engine/ui/UiRect.h"

namespace fr {

struct UiPlacement {
  // False for an object that is not under a canvas; every other value is then meaningless.
  bool valid = false;
  // Canvas-unit position of the element's pivot.
  glm::vec2 origin{0.0f};
  // Canvas units per local unit (the product of the local scales from the canvas down).
  glm::vec2 scale{1.0f};
  // The element's own rect in local units, relative to its pivot.
  UiRect local;
  // Screen pixels per canvas unit, and the screen height in pixels.
  float scaleFactor = 1.0f;
  float screenHeight = 0.0f;

  glm::vec2 LocalToCanvas(glm::vec2 p) const { return origin + scale * p; }
  // The inverse of LocalToCanvas; an axis with zero scale maps to 0.
  glm::vec2 CanvasToLocal(glm::vec2 p) const {
    glm::vec2 d = p - origin;
    return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
  }
  glm::vec2 CanvasToScreen(glm::vec2 p) const { return {p.x * scaleFactor, screenHeight - p.y * scaleFactor}; }
  glm::vec2 ScreenToCanvas(glm::vec2 p) const {
    if (scaleFactor == 0.0f) return {0.0f, 0.0f};
    return {p.x / scaleFactor, (screenHeight - p.y) / scaleFactor};
  }
  glm::vec2 ScreenToLocal(glm::vec2 p) const { return CanvasToLocal(ScreenToCanvas(p)); }
  glm::vec2 LocalToScreen(glm::vec2 p) const { return CanvasToScreen(LocalToCanvas(p)); }

  // The element's rect in canvas units (a negative scale mirrors it; min stays below max).
  UiRect CanvasRect() const { return UiRect::FromCorners(LocalToCanvas(local.min), LocalToCanvas(local.max)); }
  // The element's rect in screen pixels.
  UiRect ScreenRect() const { return UiRect::FromCorners(LocalToScreen(local.min), LocalToScreen(local.max)); }

  // The placement of a child without a rect of its own: it fills this element, centred pivot.
  UiPlacement Stretched() const {
    UiPlacement p = *this;
    p.origin = LocalToCanvas(local.center());
    glm::vec2 half = local.size() * 0.5f;
    p.local = {-half, half};
    return p;
  }
};

}  // namespace fr
