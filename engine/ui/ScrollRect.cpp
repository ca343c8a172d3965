/*
 * Scrolls a content rect behind a view by changing the content's anchored position. Measure brings
 * both rects into canvas units, and the normalized positions, clamping and dragging all build on
 * it. Movements are worked out in canvas units and divided by contentScale before they are stored.
 * An axis on which the content is no larger than the view does not scroll.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace fr {

// Returns false, leaving nothing to scroll, without content or when either placement is invalid.
bool ScrollRect::Measure(Bounds& b) const {
  RectTransform* c = content.Get();
  if (!c) return false;
  UiSystem& system = ui();
  const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
  UiPlacement view = system.PlacementOf(viewObject);
  UiPlacement cont = system.PlacementOf(c->gameObject());
  if (!view.valid || !cont.valid) return false;
  b.view = view.CanvasRect();
  b.content = cont.CanvasRect();
  glm::vec3 s = c->transform().localScale();
  // anchoredPosition is in the parent's units, so the content's own scale is divided out again. A
  // zero scale yields 0, which the callers take as an axis that cannot move.
  b.contentScale = glm::vec2(s.x != 0.0f ? cont.scale.x / s.x : 0.0f, s.y != 0.0f ? cont.scale.y / s.y : 0.0f);
  b.canvasSpace = view;
  return true;
}

glm::vec2 ScrollRect::contentPosition() const {
  RectTransform* c = content.Get();
  return c ? c->anchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
  RectTransform* c = content.Get();
  if (!c || c->anchoredPosition() == p) return;
  c->SetAnchoredPosition(p);
  onValueChanged.Invoke();
}

float ScrollRect::Normalized(int axis) const {
  Bounds b;
  if (!Measure(b)) return 0.0f;
  float hidden = b.content.size()[axis] - b.view.size()[axis];
  if (hidden <= 0.0f) return 0.0f;
  // With the view starting at 0 and 200 long, and the content starting at -100 and 600 long, 400
  // are hidden and the result is 100 / 400 = 0.25.
  return (b.view.min[axis] - b.content.min[axis]) / hidden;
}

void ScrollRect::MoveContent(int axis, float canvasDelta, const Bounds& b) {
  RectTransform* c = content.Get();
  if (!c || b.contentScale[axis] == 0.0f || canvasDelta == 0.0f) return;
  glm::vec2 p = c->anchoredPosition();
  p[axis] += canvasDelta / b.contentScale[axis];
  c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalized(int axis, float v) {
  if (std::isnan(v)) return;
  Bounds b;
  if (!Measure(b)) return;
  float hidden = b.content.size()[axis] - b.view.size()[axis];
  if (hidden <= 0.0f) return;
  v = std::clamp(v, 0.0f, 1.0f);
  // The inverse of Normalized: with 400 hidden and the view starting at 0, v 0.5 wants the content
  // to start at -200; from -100 it moves by -100.
  float wantedMin = b.view.min[axis] - v * hidden;
  glm::vec2 before = contentPosition();
  MoveContent(axis, wantedMin - b.content.min[axis], b);
  if (contentPosition() != before) onValueChanged.Invoke();
}

// Each axis measures and notifies for itself, so listeners can run twice, the first time before y
// has moved.
void ScrollRect::SetNormalizedPosition(glm::vec2 v) {
  SetNormalized(0, v.x);
  SetNormalized(1, v.y);
}

// Does not notify; OnDrag compares the positions once both axes are done.
void ScrollRect::ClampAxis(int axis) {
  Bounds b;
  if (!Measure(b)) return;
  float hidden = b.content.size()[axis] - b.view.size()[axis];
  if (hidden <= 0.0f) return;
  float n = (b.view.min[axis] - b.content.min[axis]) / hidden;
  if (n < 0.0f || n > 1.0f) MoveContent(axis, b.view.min[axis] - std::clamp(n, 0.0f, 1.0f) * hidden - b.content.min[axis], b);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  Bounds b;
  if (!Measure(b)) return;
  dragging_ = true;
  dragPointer_ = e.pointerId;
  dragStartCanvas_ = b.canvasSpace.ScreenToCanvas(e.pressPosition);  // follows the pointer from the press on
  // The start position stays fixed for the whole drag, and OnDrag adds the total pointer movement
  // to it.
  dragStartContent_ = contentPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || e.pointerId != dragPointer_) return;
  Bounds b;
  if (!Measure(b)) return;
  glm::vec2 delta = b.canvasSpace.ScreenToCanvas(e.position) - dragStartCanvas_;
  glm::vec2 before = contentPosition();
  RectTransform* c = content.Get();
  glm::vec2 target = before;
  for (int axis = 0; axis < 2; ++axis) {
    bool allowed = axis == 0 ? horizontal_ : vertical_;
    float hidden = b.content.size()[axis] - b.view.size()[axis];
    if (!allowed || hidden <= 0.0f || b.contentScale[axis] == 0.0f) continue;
    // Counting from the start rather than the last event keeps the content in step with the
    // pointer after it has been dragged past an edge and back.
    target[axis] = dragStartContent_[axis] + delta[axis] / b.contentScale[axis];
  }
  c->SetAnchoredPosition(target);
  // Runs after the new position is stored, because ClampAxis measures the content again and pulls
  // back what went too far.
  if (horizontal_) ClampAxis(0);
  if (vertical_) ClampAxis(1);
  // Compared after clamping, so pushing on against an edge does not notify.
  if (contentPosition() != before) onValueChanged.Invoke();
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
  if (e.pointerId == dragPointer_) dragging_ = false;
}

}  // namespace fr
