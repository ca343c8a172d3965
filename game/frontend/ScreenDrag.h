#pragma once
// Turns the garage's shown model while the pointer drags over the surface: one way while the
// pointer is right of where the drag began, the other way while it is left of it.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/frontend/DragListener.h"
#include "game/world/LadderHandling.h"

namespace game {

class ScreenDrag : public DragListener {
 public:
  // The ladder's axis choice (x = 0, y = 1, z = 2), registered once under "ChangeAxis".
  using ChangeAxis = LadderHandling::ChangeAxis;

  // Set before the first frame; cleared when this surface is destroyed.
  static inline fr::Ref<ScreenDrag> Instance;

  // Which of the surface's own directions is the turning axis.
  ChangeAxis RotationAxis = ChangeAxis::y;
  // Degrees per second of game time.
  float rotationSpeed = 100.0f;
  // The model holder that is turned.
  fr::Ref<fr::GameObject> ObjectToRotate;

  // Publishes Instance.
  void OnStart() override;
  // Clears Instance when it is this surface.
  void OnDestroy() override;
  // The turned object's local rotation back to the identity.
  void ResetObject();

 protected:
  void Turn() override;
};

}  // namespace game
