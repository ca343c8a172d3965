// The remote-controlled water truck and the ambulance.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerHelpers.h"

namespace game {

using namespace gmhelpers;

// ---------------------------------------------------------------- remote-controlled truck

void GameManager::EnableRCTruckControls(fr::Ref<fr::GameObject> spawnPoint) {
  // 1.
  if (SetMiniMapPlayer(RCTruck.Get())) ShowMiniMap(false);
  // 2-3.
  PlaceAt(RCTruck.Get(), spawnPoint.Get());
  ShowBriefingOrFade(RCTruckEnableInstruction);
  // 4.
  ShowVehicleCamera(true);
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(RCTruck.Get());
  // 5. The hose now ends on the remote truck.
  SetActive(WaterPipe, true);
  fr::RigidBody* pipePoint = RCTruckPipePoint.Get();
  if (ConnectionIndex >= 0 && static_cast<size_t>(ConnectionIndex) < ConnectionPoints.size())
    SetRopeConnectionBody(ConnectionPoints[static_cast<size_t>(ConnectionIndex)].Get(), pipePoint);
  if (FirstConnectionIsTwoWay()) SetRopeConnectionBody(ConnectionPoints.front().Get(), pipePoint);
  // 6.
  SetVehicleKinematic(true);
  SetActive(RCTruck, true);
  SetActive(RCTruckControls, true);
  // 7. With a route the player first drives there; its destination shows the controls.
  if (RCTruckNavigator) {
    SetActive(RCTruckControls, false);
  } else {
    SetActive(FireHealthBG, true);
    ShowSlider(FireSlider, true);
  }
  // 8. Hidden with the level.
  if (RCTruck)
    if (fr::GameObject* level = LevelChild(Constants::CurrentLevel))
      RCTruck->transform().SetParent(&level->transform(), true);
  // 9.
  WaterPlaying = false;
  SirenButtonHandler(false);
  RCTruckControlsUsed = true;
}

void GameManager::SprayRCTruckWater() {
  WaterPlaying = !WaterPlaying;
  if (WaterPlaying) {
    PlayWaterSound();
    SetActive(RCTruckWater, true);
    SetSprite(RCTruckWaterButton, LadderWaterButtonPressed);
  } else {
    SetSprite(RCTruckWaterButton, LadderWaterButtonUnPressed);
    SetActive(RCTruckWater, false);
    StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
    SetActive(ExtinguishUIParticles, false);
  }
}

void GameManager::DisableRCTruckControls() {
  if (!RCTruckControlsUsed) return;
  // 1.
  WaterPlaying = false;
  StopSound(&SoundManager::WaterSound, nullptr);
  // 2.
  if (ShowMiniMap(true)) SetMiniMapPlayer(SelectedCharacter.Get());
  // 3.
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(SelectedCharacter.Get());
  ShowVehicleCamera(true);
  // 4.
  SetActive(WaterPipe, false);
  SetActive(RCTruck, false);
  SetVehicleKinematic(false);
  // 5.
  SetActive(RCTruckControls, false);
  SetActive(FireHealthBG, false);
  ShowSlider(FireSlider, false);
  SetActive(ExtinguishUIParticles, false);
  SetActive(RCTruckWater, false);
  // The remote truck's destination hid the drive buttons; the truck is driven again now.
  SetActive(RCCControlButtons, true);
  // 6. The truck's camera focus sets the chase distance and height.
  if (fr::Component* focus = ComponentNamedBelow(SelectedCharacter.Get(), kCameraFocusType)) {
    std::string error;
    if (!fr::TypeRegistry::Get().CallOp(*focus, "AdjustCamera", fr::Value(), error))
      fr::Log::Error("GameManager: AdjustCamera on " + focus->gameObject().name + ": " + error);
  }
  // 7.
  SirenButtonHandler(true);
  StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
  RCTruckControlsUsed = false;
}

// ---------------------------------------------------------------- ambulance

void GameManager::EnableAmbulanceControls(fr::Ref<fr::GameObject> spawnPoint) {
  SetMiniMapPlayer(Ambulance.Get());
  SetActive(SelectedCharacter, false);
  ShowVehicleCamera(true);
  PlaceAt(Ambulance.Get(), spawnPoint.Get());
  ShowBriefingOrFade(AmbulanceEnableInstruction);
  SetActive(Ambulance, true);
  SetActive(FireHealthBG, false);
  ShowSlider(FireSlider, false);
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(Ambulance.Get());
}

void GameManager::DisableAmbulanceControls(fr::Ref<fr::GameObject> truckSpawnPoint,
                                           fr::Ref<fr::GameObject> finalDestination) {
  SetMiniMapPlayer(SelectedCharacter.Get());
  SetActive(Ambulance, false);
  PlaceAt(SelectedCharacter.Get(), truckSpawnPoint.Get());
  SetActive(SelectedCharacter, true);
  // The vehicle camera follows the fire truck again.
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(SelectedCharacter.Get());
  SetActive(finalDestination, true);
  ShowBriefingOrFade(AmbulanceDisableInstruction);
}

}  // namespace game
