#pragma once
// RoboActions: what a robot-mode parking point does — a form change (0 to 5) or a tool hand-over
// (6, 7). The values are saved in scene files by name and read by the controller by number.
namespace game {

enum class RoboActions {
  SwitchTruckToRobo = 0,      // fire truck becomes the robot
  SwitchRCTruckToRobo = 1,    // remote-controlled truck becomes the robot
  SwitchSportsCarToRobo = 2,  // sports car becomes the robot
  SwitchRoboToRCTruck = 3,    // robot becomes the remote-controlled truck
  SwitchRoboToFireTruck = 4,  // robot becomes the fire truck
  SwitchRoboToSportsCar = 5,  // robot becomes the sports car
  EnableDrone = 6,            // the spraying drone is taken over
  EnableCarShooting = 7,      // the vehicle's gun is armed
};

// True for the three changes that end in the robot.
constexpr bool IsVehicleToRobo(RoboActions action) {
  return action == RoboActions::SwitchTruckToRobo || action == RoboActions::SwitchRCTruckToRobo ||
         action == RoboActions::SwitchSportsCarToRobo;
}

}  // namespace game
