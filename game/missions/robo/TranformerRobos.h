#pragma once
// TranformerRobos: on each transformation object. When its fold animation ends (the scene binds
// the animation's end event to ChangeController) it hands control to the new form chosen by
// RoboModeManager::CurrentTransformAction.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TranformerRobos : public fr::Component {
 public:
  // Where a new robot or water truck is placed; set by the vehicle-to-robot parking points.
  static inline fr::Ref<fr::GameObject> TransformedPoint;

  // The hand-over: the robot at TransformedPoint (actions 0-2), the water truck there (3), the
  // fire truck back (4), the sports car (5); the tool actions (6, 7) hand nothing over.
  void ChangeController();
};

}  // namespace game
