// UiSystem: pointer routing and the element-driving helpers.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ObjectPath.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiSystem.h"

namespace fr {

// Tests the summaries, so unregistered components are passed over. A null start, such as a hit
// test that found nothing, gives nullptr.
GameObject* UiSystem::FindHandler(GameObject* from, uint32_t bit) const {
  for (GameObject* o = from; o;) {
    if (const ObjectUi* ui = Find(o); ui && (ui->handled & bit)) return o;
    Transform* parent = o->transform().parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

void UiSystem::Dispatch(GameObject* target, uint32_t bit, const PointerEvent& e) {
  if (!target || !target->IsAlive() || !target->activeInHierarchy()) return;
  const ObjectUi* ui = Find(target);
  if (!ui) return;
  // A copy: handlers may enable or disable components while it is walked. Nothing is deleted
  // before the end of the frame, so the pointers stay valid.
  std::vector<UiBehaviour*> handlers = ui->handlers;
  for (UiBehaviour* h : handlers) {
    // Asked again for each handler, since one called earlier in this loop may have disabled the
    // next.
    if (!h->IsAlive() || !h->isActiveAndEnabled() || !(h->HandledPointerEvents() & bit)) continue;
    // `bit` must be a single event; a combination of bits would match no case and call nothing.
    switch (bit) {
      case kPointerDownEvent: h->OnPointerDown(e); break;
      case kPointerUpEvent: h->OnPointerUp(e); break;
      case kPointerClickEvent: h->OnPointerClick(e); break;
      case kBeginDragEvent: h->OnBeginDrag(e); break;
      case kDragEvent: h->OnDrag(e); break;
      case kEndDragEvent: h->OnEndDrag(e); break;
      default: break;
    }
  }
}

PointerEvent UiSystem::MakeEvent(const Pointer& p) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.delta = p.delta;
  e.dragging = p.dragging;
  return e;
}

UiSystem::Pointer* UiSystem::FindPointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool UiSystem::IsPointerDown(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
}

void UiSystem::PointerDown(int pointerId, glm::vec2 position) {
  // Releasing at the old position gives a zero delta, and no click is sent.
  if (Pointer* old = FindPointer(pointerId)) Release(pointerId, old->position, false);
  GameObject* hit = HitTest(position);
  Pointer p;
  p.id = pointerId;
  p.position = p.pressPosition = position;
  p.eligibleForClick = true;
  // The whole parent chain is searched for pointer down before click is tried. A down handler
  // further up therefore takes the press from a nearer object that handles only clicks.
  GameObject* press = FindHandler(hit, kPointerDownEvent);
  if (!press) press = FindHandler(hit, kPointerClickEvent);
  GameObject* drag = FindHandler(hit, kDragEvent);
  p.press = press;
  p.drag = drag;
  if (drag)
    for (UiBehaviour* h : Find(drag)->handlers)
      if ((h->HandledPointerEvents() & kDragEvent) && !h->UsesDragThreshold()) p.useThreshold = false;
  // Stored before the dispatch so that a handler already sees the pointer as down and can cancel
  // it. The event is built from the local copy, which stays valid if pointers_ changes.
  pointers_.push_back(p);
  if (press) Dispatch(press, kPointerDownEvent, MakeEvent(p));
}

void UiSystem::PointerMove(int pointerId, glm::vec2 position) {
  Pointer* p = FindPointer(pointerId);
  if (!p) return;
  // Measured from the previous move, not from the press. With a threshold of 10 and moves to 4, 8
  // and 12 pixels, the drag begins at 12 with a delta of 4.
  p->delta = position - p->position;
  p->position = position;
  GameObject* drag = p->drag.Get();
  if (!drag) return;
  if (!p->dragging) {
    if (p->useThreshold && glm::distance(position, p->pressPosition) < dragThreshold_) return;
    // Set before the dispatch, so the begin event reports dragging and a release from inside the
    // handler still sends the end of drag.
    p->dragging = true;
    Dispatch(drag, kBeginDragEvent, MakeEvent(*p));
    // Handlers may add or remove pointers, which can move or erase the vector's elements, so the
    // pointer is looked up again after each dispatch.
    if (!(p = FindPointer(pointerId))) return;
    GameObject* press = p->press.Get();
    if (press != drag) {
      // Cleared before pointer up is sent, so that a release from inside that handler does not
      // send it a second time.
      p->press.Reset();
      p->eligibleForClick = false;
      if (press) Dispatch(press, kPointerUpEvent, MakeEvent(*p));
      if (!(p = FindPointer(pointerId))) return;
    }
    // Unregister may have reset the drag target while the handlers ran.
    if (!(drag = p->drag.Get())) return;
  }
  Dispatch(drag, kDragEvent, MakeEvent(*p));
}

void UiSystem::PointerUp(int pointerId, glm::vec2 position) { Release(pointerId, position, true); }

void UiSystem::CancelPointer(int pointerId) {
  if (Pointer* p = FindPointer(pointerId)) Release(pointerId, p->position, false);
}

void UiSystem::CancelAllPointers() {
  // The ids are copied because each cancel erases from pointers_.
  std::vector<int> ids;
  for (const Pointer& p : pointers_) ids.push_back(p.id);
  for (int id : ids) CancelPointer(id);
}

void UiSystem::Release(int pointerId, glm::vec2 position, bool allowClick) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId; });
  if (it == pointers_.end()) return;
  Pointer p = *it;
  // Erased before any handler runs: handlers see the pointer as up, and releasing the same id
  // again from one of them does nothing.
  pointers_.erase(it);
  p.delta = position - p.position;
  p.position = position;
  PointerEvent e = MakeEvent(p);
  GameObject* press = p.press.Get();
  // The object under the release is taken before any handler runs.
  GameObject* clickTarget = (allowClick && press && p.eligibleForClick) ? FindHandler(HitTest(position), kPointerClickEvent) : nullptr;
  if (press) Dispatch(press, kPointerUpEvent, e);
  // The nearest click handler under the release must be the pressed object, so letting go over a
  // label inside a button still clicks it. If press and drag share one object, dragging does not
  // prevent the click, which comes before the end of drag.
  if (clickTarget && clickTarget == p.press.Get()) Dispatch(clickTarget, kPointerClickEvent, e);
  if (p.dragging)
    if (GameObject* drag = p.drag.Get()) Dispatch(drag, kEndDragEvent, e);
}

// ---------------------------------------------------------------- driving by element

bool UiSystem::Reaches(GameObject& element, glm::vec2 position) {
  GameObject* hit = HitTest(position);
  if (hit && hit->transform().IsChildOf(element.transform())) return true;
  Log::Warning("UI: pointer at the centre of " + ObjectPath(element) + " hit " +
               (hit ? ObjectPath(*hit) : std::string("nothing")));
  return false;
}

// Zero steps skip the move loop and with it the division by `steps`, leaving a press and a release
// at the centre.
bool UiSystem::Click(GameObject& element) { return Drag(element, glm::vec2(0.0f), glm::vec2(0.0f), 0); }

bool UiSystem::Drag(GameObject& element, glm::vec2 from, glm::vec2 to, int steps) {
  // HitTest would otherwise reuse this frame's layout and miss transform changes made since.
  Invalidate();
  if (!element.activeInHierarchy()) {
    Log::Warning("UI: " + ObjectPath(element) + " is not active");
    return false;
  }
  UiPlacement placed = PlacementOf(element);
  if (!placed.valid) {
    Log::Warning("UI: " + ObjectPath(element) + " is not on a canvas");
    return false;
  }
  glm::vec2 centre = placed.ScreenRect().center();
  // Tested before the press, whose handlers may change the layout. The press is sent even on a
  // miss, so whatever covers the element receives it.
  bool reached = Reaches(element, centre + from);
  PointerDown(kMousePointer, centre + from);
  // With 5 steps from 0 to (100, 0) the moves land at 20, 40, 60, 80 and 100 pixels from the
  // centre.
  for (int i = 1; i <= steps; ++i)
    PointerMove(kMousePointer, centre + from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  PointerUp(kMousePointer, centre + to);
  return reached;
}

}  // namespace fr
