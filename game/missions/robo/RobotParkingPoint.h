#pragma once
// RobotParkingPoint: a robot-mode parking point (where the robot parks a form). The fire
// checkpoints point their arrow at one after their last checkpoint when the scene has no fire
// parking point.
namespace game {

class RobotParkingPoint {
 public:
  virtual ~RobotParkingPoint() = default;
};

}  // namespace game
