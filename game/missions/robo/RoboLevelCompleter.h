#pragma once
// RoboLevelCompleter: the trigger that completes a robot level. An entering collider tagged
// "Player Robo" has its rigid body made kinematic, then the robot mission controller's
// LevelComplete runs (logged "RoboModeManager Not Initialized" without a controller).
#include "engine/core/Component.h"

namespace game {

class RoboLevelCompleter : public fr::Component {
 public:
  // Completes the level for a "Player Robo" entry.
  void OnTriggerEnter(fr::Collider& other) override;
};

}  // namespace game
