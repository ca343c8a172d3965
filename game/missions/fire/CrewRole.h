#pragma once
// The crew roles of a fire mission: which one the player is in, and the fire fighter's tool.
// GameManager keeps one FireCrew value (RoleState<FireCrew>); the flags of its field table
// (FireFighterUsed, HosePipeUsed, TruckControlsUsed, RCTruckControlsUsed, DroneUsed) read it.
namespace game {

enum class CrewRole {
  Truck,        // driving the fire truck (also the sports car)
  FireFighter,  // the fire fighter on foot, with the tool below
  Hose,         // the fire fighter holding the truck's hose
  Ladder,       // the truck's ladder and water cannon
  RemoteTruck,  // the remote-controlled water truck
  Ambulance,    // driving the ambulance
  Drone,        // the spraying drone
};

// What the fire fighter on foot holds.
enum class HandTool {
  None,          // no fire fighter on foot
  Extinguisher,  // sprays at the fire
  Axe,           // breaks a door first, then the extinguisher
};

// The active crew role; `tool` is None unless `role` is FireFighter.
struct FireCrew {
  CrewRole role = CrewRole::Truck;
  HandTool tool = HandTool::None;
  bool operator==(const FireCrew&) const = default;
};

}  // namespace game
