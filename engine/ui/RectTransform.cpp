/*
 * Stores the anchor layout of an element and computes its placement from that of its parent.
 * Setters only store values and mark the layout dirty; PlaceIn does the arithmetic, and the
 * position and rect queries ask the UI system for current placements.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiSystem.h"

namespace fr {

void RectTransform::SetAnchorMin(glm::vec2 v) {
  anchorMin_ = v;
  UiSystem::MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  anchorMax_ = v;
  UiSystem::MarkLayoutDirty();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  UiSystem::MarkLayoutDirty();
}
void RectTransform::SetPivot(glm::vec2 v) {
  pivot_ = v;
  UiSystem::MarkLayoutDirty();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  anchoredPosition_ = v;
  UiSystem::MarkLayoutDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  sizeDelta_ = v;
  UiSystem::MarkLayoutDirty();
}

// The size changes by the corner's movement and the pivot takes its share, which holds the other
// corner. With pivot 0.5, position 0 and size 100, moving the corner from -50 to -70 gives size
// 120 and position -10, so the upper offset stays 50.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
  UiSystem::MarkLayoutDirty();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  UiSystem::MarkLayoutDirty();
}

// The point between the anchors that anchoredPosition counts from. Anchors 0.25 and 0.75 in a
// parent from -100 to 100 lie at -50 and 50; pivot 0 takes -50, pivot 1 takes 50.
glm::vec2 RectTransform::AnchorReference(const UiRect& parentLocal) const {
  glm::vec2 size = parentLocal.size();
  glm::vec2 aMin = parentLocal.min + anchorMin_ * size;
  glm::vec2 aMax = parentLocal.min + anchorMax_ * size;
  return aMin + (aMax - aMin) * pivot_;
}

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
  glm::vec2 parentSize = parent.local.size();
  // Stretched anchors make sizeDelta a difference: anchors 0 and 1 in a parent 800 wide with a
  // delta of -20 give 780.
  glm::vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
  glm::vec2 pivotPos = AnchorReference(parent.local) + anchoredPosition_;
  glm::vec3 s = transform().localScale();
  // Starting from a copy passes on the parent's validity, scale factor and screen height.
  UiPlacement out = parent;
  out.origin = parent.LocalToCanvas(pivotPos);
  out.scale = parent.scale * glm::vec2(s.x, s.y);
  out.local = {-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
  return out;
}

glm::vec2 RectTransform::LocalPosition() const {
  Transform* parent = transform().parent();
  if (!parent) return anchoredPosition_;
  UiPlacement p = ui().PlacementOf(parent->gameObject());
  return AnchorReference(p.local) + anchoredPosition_;
}

// Solves LocalPosition for anchoredPosition: with the anchor point at 30, a wanted position of 50
// stores 20.
void RectTransform::SetLocalPosition(glm::vec2 p) {
  Transform* parent = transform().parent();
  UiRect parentLocal = parent ? ui().PlacementOf(parent->gameObject()).local : UiRect{};
  SetAnchoredPosition(p - AnchorReference(parentLocal));
}

UiRect RectTransform::rect() const { return ui().PlacementOf(gameObject()).local; }

UiRect RectTransform::ScreenRect() const { return ui().ScreenRect(gameObject()); }

}  // namespace fr
