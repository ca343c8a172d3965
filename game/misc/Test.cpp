/*
 * Schedules a one-off activation at start and offers a reload of the active scene.
 */
#include "game/misc/Test.h"

#include "engine/core/World.h"
#include "engine/vehicle/VehicleSettings.h"

namespace game {

void Test::OnStart() {
  Invoke([this] { EnableObject(); }, Delay);
}

void Test::EnableObject() {
  if (Object) Object->SetActive(true);
  // Runs even when Object is missing, so the controls do not depend on it.
  fr::VehicleSettings::Of(world()).SetOnScreenControls(true);
}

void Test::Reload() {
  if (Object) world().Destroy(Object.Get());
  world().LoadScene(world().activeSceneBuildIndex());
}

}  // namespace game
