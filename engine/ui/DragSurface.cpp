/*
 * Forwards drags to the listener lists as bare pointer positions.
 */
#include "engine/ui/DragSurface.h"

namespace fr {

void DragSurface::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  onBeginDrag.Call(e.position);
}

void DragSurface::OnDrag(const PointerEvent& e) { onDrag.Call(e.position); }

void DragSurface::OnEndDrag(const PointerEvent& e) {
  // Cleared before the call, so the listeners already see isDragging() as false.
  dragging_ = false;
  onEndDrag.Call(e.position);
}

}  // namespace fr
