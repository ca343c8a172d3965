#include "engine/vehicle/VehicleSettings.h"

#include <string>

#include "engine/core/Log.h"

namespace fr {

VehicleSettings& VehicleSettings::Get() {
  static VehicleSettings settings;
  return settings;
}

bool VehicleSettings::SetMobileControlType(int type) {
  if (type < kTouchButtons || type > kJoystick) {
    Log::Error("Unknown mobile control type " + std::to_string(type));
    return false;
  }
  mobileControlType_ = type;
  return true;
}

void VehicleSettings::Reset() { *this = VehicleSettings(); }

}  // namespace fr
