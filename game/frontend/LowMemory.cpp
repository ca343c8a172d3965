/*
 * Applies run-wide settings once at start; the on-screen controls flag is the negation of
 * RunsInEditor, so an editor run passes false.
 */
#include "game/frontend/LowMemory.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/missions/fire/LevelManager.h"

namespace game {

void LowMemory::OnStart() {
  world().DontDestroyOnLoad(&gameObject());
  fr::Device::SetTargetFrameRate(fr::Device::RefreshRate());
  fr::VehicleSettings::Of(world()).SetOnScreenControls(!LevelManager::RunsInEditor(world()));
}

}  // namespace game
