/*
 * Subscribes to the drag surface on the same object while enabled and turns each move into an
 * offset from the drag's start, which the subclass's Turn consumes.
 */
#include "game/frontend/DragListener.h"

#include "engine/core/Log.h"

namespace game {

void DragListener::OnEnable() {
  fr::DragSurface* surface = gameObject().GetComponent<fr::DragSurface>();
  if (!surface) {
    fr::Log::Error("DragSurface Not Found on " + gameObject().name + "!!!");
    return;
  }
  surface_ = surface;
  // The callbacks hold a Ref and test it, so a notification after this listener is gone does
  // nothing.
  fr::Ref<DragListener> self(this);
  begin_ = surface->onBeginDrag.Add([self](glm::vec2 p) {
    if (DragListener* listener = self.Get()) listener->OnBeginDrag(p);
  });
  drag_ = surface->onDrag.Add([self](glm::vec2 p) {
    if (DragListener* listener = self.Get()) listener->OnDrag(p);
  });
}

void DragListener::OnDisable() {
  if (fr::DragSurface* surface = surface_.Get()) {
    surface->onBeginDrag.Remove(begin_);
    surface->onDrag.Remove(drag_);
  }
  surface_.Reset();
}

void DragListener::OnBeginDrag(glm::vec2 position) {
  LastDragPosition = position;
  fr::Log::Error("Drag Began");
}

void DragListener::OnDrag(glm::vec2 position) {
  CurrentDragPosition = position;
  DragDirection = CurrentDragPosition - LastDragPosition;
  Turn();
}

// Only the sign of direction.x counts, not its length: axis (0, 1, 0), speed 100 and 0.02 s give 2
// degrees for x = 5 and for x = 50.
glm::vec3 DragListener::TurnAngles(const glm::vec3& axis, float speed, float frameTime, const glm::vec2& direction) {
  const glm::vec3 angles = axis * speed * frameTime;
  return direction.x <= 0.0f ? -angles : angles;
}

}  // namespace game
