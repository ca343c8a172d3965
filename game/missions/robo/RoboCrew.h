#pragma once
// The player's form and crew tool in a robot mission. RoboModeManager keeps one RoleState of each:
// the form is what the player steers, the tool what it fights fires with. The flags of its field
// table (FireFighterUsed, TruckControlsUsed, DroneUsed) read the tool.
namespace game {

enum class RoboForm {
  Vehicle,       // the fire truck or the sports car (SelectedCharacter)
  Transforming,  // a transformation object plays; no form is controllable
  Robot,         // the walking robot
  RCTruck,       // the remote-controlled water truck
  Ambulance,     // the ambulance
};

enum class RoboTool {
  None,          // no crew tool in use
  Extinguisher,  // the robot's extinguisher (a plain fire fighter)
  Ladder,        // the truck's ladder and water monitor
  Drone,         // the spraying drone
};

}  // namespace game
