#pragma once
// FinalDestination: the spot that completes the level. The first "Player" entry holds the entering
// object still and completes the level through the fire mission controller, else through the robot
// mission controller; later entries do nothing.
#include "engine/core/Component.h"

namespace game {

class FinalDestination : public fr::Component {
 public:
  // Makes the entering rigid body kinematic and completes the level, once.
  void OnTriggerEnter(fr::Collider& other) override;

  // True once this destination has completed the level.
  bool reached() const { return reached_; }

 private:
  bool reached_ = false;
};

}  // namespace game
