#pragma once
// Base of the components that turn something while the pointer drags over a DragSurface on the
// same object: it follows the surface's begin and move notifications while active.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ListenerList.h"
#include "engine/ui/DragSurface.h"

namespace game {

class DragListener : public fr::Component {
 public:
  // Pointer position of the current move, in screen pixels.
  glm::vec2 CurrentDragPosition{0.0f};
  // Pointer position where the drag began (not updated during the drag).
  glm::vec2 LastDragPosition{0.0f};
  // CurrentDragPosition − LastDragPosition.
  glm::vec2 DragDirection{0.0f};

  // Follows the DragSurface on this object (an error line when there is none).
  void OnEnable() override;
  // Stops following it.
  void OnDisable() override;

  // Remembers where the drag began and logs "Drag Began" at error level.
  void OnBeginDrag(glm::vec2 position);
  // Updates the positions and the direction, then turns (see Turn).
  void OnDrag(glm::vec2 position);

  // The Euler angles of one move: `axis` × speed × frameTime, negated when the drag's horizontal
  // component is zero or negative.
  static glm::vec3 TurnAngles(const glm::vec3& axis, float speed, float frameTime, const glm::vec2& direction);

 protected:
  // Turns the target for one move; DragDirection is up to date.
  virtual void Turn() = 0;

 private:
  fr::Ref<fr::DragSurface> surface_;
  fr::ListenerToken begin_ = 0;
  fr::ListenerToken drag_ = 0;
};

}  // namespace game
