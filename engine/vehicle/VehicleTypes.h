#pragma once
// Field tables of the vehicle components, so that scene files can place drivable vehicles, their
// chase camera, their sounds and the on-screen drive controls.
namespace fr {

class TypeRegistry;

// Registers VehicleController, VehicleCamera, VehicleSounds and DriveButtons under their class
// names with their designer fields and bindable operations, plus VehicleInput and
// DriveButtons.Button. The default vehicle clips are named "vehicle_engine", "vehicle_gear",
// "vehicle_skid" and "vehicle_crash" in clip fields. Calling it again registers the same tables
// afresh.
void RegisterVehicleTypes(TypeRegistry& registry);

}  // namespace fr
