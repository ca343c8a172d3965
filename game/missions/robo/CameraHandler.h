#pragma once
// CameraHandler: a drag surface over the robot's view. Each drag move logs the drag's delta as an
// error line "Drag Delta: (x, y)" and turns LookObject by zero degrees, so the drag shows nothing.
#include "engine/core/Ref.h"
#include "game/frontend/DragListener.h"

namespace game {

class CameraHandler : public DragListener {
 public:
  // The object the drag would turn.
  fr::Ref<fr::GameObject> LookObject;

 protected:
  void Turn() override;
};

}  // namespace game
