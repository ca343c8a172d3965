#pragma once
// RoboGunTrigger: holds the trigger of the robot's weapon (or of the vehicle gun) while the robot
// mission controller exists and its fire button is held, or while the V key is down. The weapons'
// own fire rate and ammunition apply; it runs before them, so a press fires in the same frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {
class Weapon;
}

namespace game {

class RoboGunTrigger : public fr::Component {
 public:
  // Runs before the weapons (order 0) in every frame.
  static constexpr int ExecutionOrder = -10;

  // The weapons it holds; empty: every weapon on this object and below it.
  std::vector<fr::Ref<fr::Weapon>> Weapons;
  // The "Robot: fire" binding (V and the right shoulder button unless rebound) fires as well.

  // Opts in to the per-frame call.
  void OnCreate() override { WantUpdate(); }
  // Sets each weapon's hold flag for this frame.
  void OnUpdate() override;
  // Releases the weapons' triggers.
  void OnDisable() override;

 private:
  void Hold(bool held);
};

}  // namespace game
