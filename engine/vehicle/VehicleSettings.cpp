/*
 * Creates a world's control settings on first request and refuses mobile control types outside the
 * known range.
 */
#include "engine/vehicle/VehicleSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {

VehicleSettings& VehicleSettings::Of(World& world) {
  if (VehicleSettings* s = world.GetSystem<VehicleSettings>()) return *s;
  return world.AddSystem<VehicleSettings>();
}

bool VehicleSettings::SetMobileControlType(int type) {
  // Relies on the four type constants being consecutive, from kTouchButtons up to kJoystick.
  if (type < kTouchButtons || type > kJoystick) {
    Log::Error("Unknown mobile control type " + std::to_string(type));
    return false;
  }
  mobileControlType_ = type;
  return true;
}

}  // namespace fr
