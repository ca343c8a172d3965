#pragma once
// DragSurface: reports drags that start on it (after the drag threshold): begin, every movement
// with the pointer position (screen pixels, y down), and end. Give its object a raycast-target
// graphic (a transparent Image will do) so that pointers hit it.
#include <glm/glm.hpp>

#include "engine/data/ListenerList.h"
#include "engine/ui/UiBehaviour.h"

namespace fr {

class DragSurface : public UiBehaviour {
 public:
  // Listeners get the pointer position; they may be added or removed at any time.
  ListenerList<glm::vec2> onBeginDrag;
  ListenerList<glm::vec2> onDrag;
  ListenerList<glm::vec2> onEndDrag;

  // True between begin and end of a drag.
  bool isDragging() const { return dragging_; }

  uint32_t HandledPointerEvents() const override { return kBeginDragEvent | kDragEvent | kEndDragEvent; }
  // Subclasses that override these call them to keep the listeners informed.
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void OnUiDisable() override { dragging_ = false; }

 private:
  bool dragging_ = false;
};

}  // namespace fr
