#pragma once
// RectTransform: the rect layout of a UI element inside its parent's rect. The corners of the
// parent rect given by anchorMin / anchorMax (0..1, (0,0) bottom left, y up) span the anchor
// area; sizeDelta is added to its size, the pivot (0..1 of the own rect) sits at
// anchoredPosition from the anchor point, and the object's Transform localScale (x, y) scales
// the rect and its children about the pivot. Rotation and the Transform's position are not used.
// An object under a canvas without one fills its parent's rect.
#include <glm/glm.hpp>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPlacement.h"

namespace fr {

class RectTransform final : public UiBehaviour {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  // Each setter takes effect at the next layout or query.
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  // Offsets of the rect's lower-left / upper-right corner from the anchor area's corners.
  glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
  // Moves one corner and keeps the other where it is.
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);

  // The pivot's position relative to the parent's pivot, in parent units (depends on the
  // parent's current rect); setting it moves anchoredPosition by the difference.
  glm::vec2 LocalPosition() const;
  void SetLocalPosition(glm::vec2 p);

  // The own rect relative to the pivot, in local units, as laid out now.
  UiRect rect() const;
  // The rect in screen pixels as laid out now; empty when not under a canvas.
  UiRect ScreenRect() const;

  // Where this element goes inside a parent placed at `parent`.
  UiPlacement PlaceIn(const UiPlacement& parent) const;

 private:
  glm::vec2 AnchorReference(const UiRect& parentLocal) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
};

}  // namespace fr
