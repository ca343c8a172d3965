/*
 * Fills one registry with the component tables of twelve engine areas by handing it to each area's
 * own function in turn. Nothing is stored here, and the result lives in the caller's registry. A
 * new area becomes reachable through RegisterEngineTypes once its function joins the list.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/character/CharacterTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/minimap/MinimapTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/rope/RopeTypes.h"
#include "engine/traffic/TrafficTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleTypes.h"
#include "engine/weapons/WeaponTypes.h"

namespace fr {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterUiTypes(registry);
  RegisterRenderTypes(registry);
  RegisterAnimTypes(registry);
  RegisterAudioTypes(registry);
  RegisterNavTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterTrafficTypes(registry);
  RegisterVehicleTypes(registry);
  RegisterCharacterTypes(registry);
  RegisterRopeTypes(registry);
  RegisterWeaponTypes(registry);
  RegisterMinimapTypes(registry);
}

}  // namespace fr
