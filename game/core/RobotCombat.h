#pragma once
// RobotCombat: what the enemies, their projectiles, the robot's gun and the refugees ask of the
// robot mission controller beyond the shared MissionController operations.
#include <string>

#include "game/core/MissionController.h"

namespace fr {
class GameObject;
}

namespace game {

class RobotCombat {
 public:
  virtual ~RobotCombat() = default;

  // Lowers the robot's health by `amount`; a fall below 0 ends the mission.
  virtual void PlayerDamage(int amount) = 0;
  // Plays the controller's short vibration (robot hit, enemy destroyed).
  virtual void PlayHapticPulse() = 0;
  // True while the fire button is held.
  virtual bool FirePressed() const = 0;
  // The robot goes on as a plain fire fighter with the extinguisher.
  virtual void EnableSimpleFireFighter() = 0;
  // Shows the briefing with `instruction`, or runs the fade when instructions are switched off.
  virtual void ShowInstruction(const std::string& instruction) = 0;
  // The robot's extinguisher spray button, or nullptr.
  virtual fr::GameObject* SprayButtonObject() const = 0;
  // True while the robot's (or the drone's) extinguisher spray plays.
  virtual bool ExtinguisherSprayPlaying() const = 0;
  // Toggles the robot's extinguisher spray.
  virtual void SprayExtinguisher() = 0;
  // The button that picks up the active refugee, or nullptr.
  virtual fr::GameObject* PickButtonObject() const = 0;
  // The robot (its animator plays the carrying states), or nullptr.
  virtual fr::GameObject* RobotObject() const = 0;

  // The live robot mission controller when it serves these operations, else nullptr.
  static RobotCombat* Current() {
    return dynamic_cast<RobotCombat*>(MissionController::Of(MissionController::Kind::Robot));
  }
};

}  // namespace game
