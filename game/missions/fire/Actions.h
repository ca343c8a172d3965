#pragma once
// What a fire-mission parking point, fire fighter destination or fire fighter enabler hands over.
// Scene files write it by name ("TruckControls") or by its number.
namespace game {

enum class Actions {
  FireFighter = 0,               // fire fighter on foot with the extinguisher
  PipeFireFighter = 1,           // fire fighter with the hose
  TruckControls = 2,             // the truck's ladder and water cannon
  AxeFireFighter = 3,            // fire fighter with the axe
  EnableAmbulanceControls = 4,   // take over the ambulance
  DisableAmbulanceControls = 5,  // leave the ambulance for the truck
  EnableRCTruck = 6,             // remote-controlled water truck
  EnableDrone = 7,               // spraying drone
};

}  // namespace game
