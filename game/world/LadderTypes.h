#pragma once
// Field-table registration of the ladder and boom controls: SliderInfo, the ladder part and
// telescoping ladder, the ladder joystick, the ladder tutorial's hints, the truck's attachments
// (TruckAdOns) and the in-mission steering settings panel.
#include "engine/data/TypeRegistry.h"

namespace game {

// Registers the enums, the SliderInfo struct and every ladder component type once; later calls
// change nothing. Needs the UI types (Joystick's axis options) for the joystick's own fields.
void RegisterLadderTypes(fr::TypeRegistry& reg);

}  // namespace game
