// The remote-controlled water truck and the ambulance.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/guidance/CameraFocus.h"
#include "game/missions/fire/GameManagerHelpers.h"

namespace game {

using namespace gmhelpers;

// ---------------------------------------------------------------- remote-controlled truck

void GameManager::EnableRCTruckControls(fr::Ref<fr::GameObject> spawnPoint) {
  SwitchRole(CrewRole::RemoteTruck);
  // The minimap follows the remote truck but stays hidden.
  if (SetMiniMapPlayer(RCTruck.Get())) ShowMiniMap(false);
  PlaceAt(RCTruck.Get(), spawnPoint.Get());
  ShowBriefingOrFade(RCTruckEnableInstruction);
  // The vehicle camera follows the remote truck.
  ShowVehicleCamera(true);
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(RCTruck.Get());
  // The hose now ends on the remote truck.
  SetActive(WaterPipe, true);
  fr::RigidBody* pipePoint = RCTruckPipePoint.Get();
  if (ConnectionIndex >= 0 && static_cast<size_t>(ConnectionIndex) < ConnectionPoints.size())
    SetRopeConnectionBody(ConnectionPoints[static_cast<size_t>(ConnectionIndex)].Get(), pipePoint);
  if (FirstConnectionIsTwoWay()) SetRopeConnectionBody(ConnectionPoints.front().Get(), pipePoint);
  // The fire truck waits while the remote truck drives.
  SetVehicleKinematic(true);
  SetActive(RCTruck, true);
  SetActive(RCTruckControls, true);
  // With a route the player first drives there; its destination shows the controls.
  if (RCTruckNavigator) {
    SetActive(RCTruckControls, false);
  } else {
    SetActive(FireHealthBG, true);
    ShowSlider(FireSlider, true);
  }
  // The remote truck is hidden with the level.
  if (RCTruck)
    if (fr::GameObject* level = LevelChild(Constants::CurrentLevel))
      RCTruck->transform().SetParent(&level->transform(), true);
  WaterPlaying = false;
  SirenButtonHandler(false);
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
  if (RCTruckControlsUsed()) SwitchRole(CrewRole::Truck);
}

void GameManager::LeaveRCTruck() {
  // Water off; minimap, camera and control go back to the fire truck.
  WaterPlaying = false;
  StopSound(&SoundManager::WaterSound, nullptr);
  if (ShowMiniMap(true)) SetMiniMapPlayer(SelectedCharacter.Get());
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(SelectedCharacter.Get());
  ShowVehicleCamera(true);
  // The hose and the remote truck go, with its controls, water and the fire display.
  SetActive(WaterPipe, false);
  SetActive(RCTruck, false);
  SetVehicleKinematic(false);
  SetActive(RCTruckControls, false);
  SetActive(FireHealthBG, false);
  ShowSlider(FireSlider, false);
  SetActive(ExtinguishUIParticles, false);
  SetActive(RCTruckWater, false);
  // The remote truck's destination hid the drive buttons; the truck is driven again now.
  SetActive(RCCControlButtons, true);
  // The truck's camera focus sets the chase distance and height.
  if (SelectedCharacter)
    if (CameraFocus* focus = SelectedCharacter->GetComponentInChildren<CameraFocus>(true)) focus->AdjustCamera();
  SirenButtonHandler(true);
  StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
}

// ---------------------------------------------------------------- ambulance

void GameManager::EnableAmbulanceControls(fr::Ref<fr::GameObject> spawnPoint) {
  SwitchRole(CrewRole::Ambulance);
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
  if (Crew().role == CrewRole::Ambulance) SwitchRole(CrewRole::Truck);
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
