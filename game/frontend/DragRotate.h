#pragma once
// The ladder view's drag surface: once the ladder tutorial is done ("LadderTutorial" 2), a drag
// turns the mission truck's ladder camera pivot like the garage's ScreenDrag turns its model.
#include "game/frontend/DragListener.h"

namespace game {

class DragRotate : public DragListener {
 public:
  // Degrees per second of game time.
  float rotationSpeed = 100.0f;

  // When the mission controller exists: the pivot back to the identity, the ladder water button
  // given its unpressed picture and hidden.
  void OnDisable() override;

 protected:
  void Turn() override;
};

}  // namespace game
