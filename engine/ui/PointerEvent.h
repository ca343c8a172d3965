#pragma once
// PointerEvent: what a UI element is told about one pointer (the mouse or one touch).
#include <cstdint>

#include <glm/glm.hpp>

namespace fr {

// The pointer events an element can handle, as bits of UiBehaviour::HandledPointerEvents.
enum PointerEventBits : uint32_t {
  kPointerDownEvent = 1u << 0,
  kPointerUpEvent = 1u << 1,
  kPointerClickEvent = 1u << 2,
  kBeginDragEvent = 1u << 3,
  kDragEvent = 1u << 4,
  kEndDragEvent = 1u << 5,
};

struct PointerEvent {
  // -1 for the mouse, 0 and up for touches.
  int pointerId = -1;
  // Screen pixels, origin at the top left, y down.
  glm::vec2 position{0.0f};
  // Where the pointer went down.
  glm::vec2 pressPosition{0.0f};
  // Movement since the previous event of this pointer.
  glm::vec2 delta{0.0f};
  // True once the pointer's drag has begun.
  bool dragging = false;
};

}  // namespace fr
