// The spraying drone, and the field-table part of the crew vehicles and tools.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/character/DroneCamera.h"
#include "engine/character/DroneController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WorldRefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/SoundManager.h"
#include "game/core/MissionController.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerHelpers.h"

namespace game {

using namespace gmhelpers;

namespace {

// The drone the drone cameras follow: the robot mission controller's Drone when it has one,
// else the fire mission controller's.
fr::GameObject* RunningMissionDrone(fr::World&) {
  if (auto* robot = dynamic_cast<fr::Component*>(MissionController::Of(MissionController::Kind::Robot)))
    if (fr::GameObject* drone = ReferencedObject(*robot, "Drone")) return drone;
  if (GameManager* fire = GameManager::Instance.Get()) return fire->Drone.Get();
  return nullptr;
}

void InstallDroneCameraTarget() { fr::DroneCamera::SetDefaultTargetResolver(&RunningMissionDrone); }

}  // namespace

// ---------------------------------------------------------------- drone

namespace {

// Sets the enabled flag of the drone spray volume (the collider on the spray's object).
void SetDroneSprayVolume(const GameManager& gm, bool enabled) {
  if (gm.DroneSprayParticles)
    if (auto* volume = gm.DroneSprayParticles->gameObject().GetComponent<fr::Collider>()) volume->SetEnabled(enabled);
}

// The spray's off steps: sound, volume, particles and the hit effect.
void StopDroneSpray(GameManager& gm) {
  StopSound(&SoundManager::ExtinguisherSound, nullptr);
  SetDroneSprayVolume(gm, false);
  ClearSoundFlag(&SoundManager::IsExtinguisherSoundPlaying);
  if (gm.DroneSprayParticles) gm.DroneSprayParticles->Stop();
  GameManager::SetActive(gm.ExtinguishUIParticles, false);
}

}  // namespace

void GameManager::EnableDrone(fr::Ref<fr::GameObject> dronePoint) {
  // 1.
  if (SetMiniMapPlayer(Drone.Get())) ShowMiniMap(false);
  // 2. The drone camera picks its drone as it is shown.
  InstallDroneCameraTarget();
  SetActive(DroneCamera, true);
  SetActive(DroneCanvas, true);
  SprayPlaying = false;
  ReleaseCursor();
  // 3.
  ShowBriefingOrFade(DroneInstruction);
  // 4.
  SetVehicleKinematic(true);
  if (DroneCamera && dronePoint) {
    const float yaw = YawOf(*dronePoint);
    if (auto* rig = DroneCamera->GetComponentInChildren<fr::FreeLookCamera>(true)) {
      rig->SetLookAngle(yaw);
    } else {
      glm::vec3 euler = DroneCamera->transform().localEulerAngles();
      euler.y = yaw;
      DroneCamera->transform().SetLocalEulerAngles(euler);
    }
  }
  // 5.
  SetActive(RCCCanvas, false);
  ShowVehicleCamera(false);
  // 6.
  if (Drone) {
    PlaceAt(Drone.Get(), dronePoint.Get());
    if (auto* flight = Drone->GetComponent<fr::DroneController>()) flight->Stop();
  }
  SetActive(Drone, true);
  DroneUsed = true;
  SirenButtonHandler(false);
  // 7.
  if (VictoryParticles && Drone) {
    fr::Transform& fx = VictoryParticles->transform();
    fx.SetParent(&Drone->transform(), false);
    fx.SetLocalPosition({0.0f, 1.0f, 0.0f});
    fx.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

void GameManager::SprayDroneExtinguisher() {
  SprayPlaying = !SprayPlaying;
  if (!SprayPlaying) {
    StopDroneSpray(*this);
    return;
  }
  if (DroneSprayParticles) DroneSprayParticles->Play();
  SetDroneSprayVolume(*this, true);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayExtinguisherSound();
}

void GameManager::DisableDrone() {
  if (!DroneUsed) return;
  // A spray still running stops with the drone (its sound would otherwise loop on).
  if (SprayPlaying) {
    SprayPlaying = false;
    StopDroneSpray(*this);
  }
  // 1.
  if (ShowMiniMap(true)) SetMiniMapPlayer(SelectedCharacter.Get());
  // 2.
  SetVehicleKinematic(false);
  SetActive(FireHealthBG, false);
  if (FireSlider)
    FireSlider->gameObject().SetActive(false);
  else
    fr::Log::Error("FireSlider Not Assigned in GameManager");
  // 3.
  SetActive(RCCCanvas, true);
  ShowVehicleCamera(true);
  // 4.
  SetActive(DroneCamera, false);
  SetActive(DroneCanvas, false);
  SetActive(Drone, false);
  SetActive(ExtinguishUIParticles, false);
  // 5.
  SirenButtonHandler(true);
  DroneUsed = false;
}

// ---------------------------------------------------------------- field table

void GameManager::RegisterCrewVehicleMembers(fr::ComponentTypeBuilder<GameManager>& type) {
  RegisterGameManagerVehicleFields(type);
}

void GameManager::RegisterGameManagerVehicleFields(fr::ComponentTypeBuilder<GameManager>& type) {
  using G = GameManager;
  type.Field("LadderCam", &G::LadderCam)
      .Field("WaterParticles", &G::WaterParticles)
      .Field("WaterPipe", &G::WaterPipe)
      .Field("ConnectionPoints", &G::ConnectionPoints)
      .Field("ConnectionIndex", &G::ConnectionIndex)
      .Field("RCCControlButtons", &G::RCCControlButtons)
      .Field("LadderWaterButton", &G::LadderWaterButton)
      .Field("LadderControlsPointer", &G::LadderControlsPointer)
      .Field("RCTruck", &G::RCTruck)
      .Field("RCTruckPipePoint", &G::RCTruckPipePoint)
      .Field("RCTruckControls", &G::RCTruckControls)
      .Field("RCTruckWater", &G::RCTruckWater)
      .Field("RCTruckWaterButton", &G::RCTruckWaterButton)
      .Field("RCTruckNavigator", &G::RCTruckNavigator)
      .Field("Ambulance", &G::Ambulance)
      .Field("Drone", &G::Drone)
      .Field("DroneCanvas", &G::DroneCanvas)
      .Field("DroneCamera", &G::DroneCamera)
      .Field("DroneSprayParticles", &G::DroneSprayParticles)
      .Field("SirenButton", &G::SirenButton)
      .Field("SirenOnSprite", &G::SirenOnSprite)
      .Field("SirenOffSprite", &G::SirenOffSprite)
      .Field("TruckControlsInstruction", &G::TruckControlsInstruction)
      .Field("RCTruckEnableInstruction", &G::RCTruckEnableInstruction)
      .Field("AmbulanceEnableInstruction", &G::AmbulanceEnableInstruction)
      .Field("AmbulanceDisableInstruction", &G::AmbulanceDisableInstruction)
      .Field("DroneInstruction", &G::DroneInstruction)
      .Field("WaterPlaying", &G::WaterPlaying)
      .Field("SirenPlaying", &G::SirenPlaying);

  // DisableAmbulanceControls takes two arguments and is called by the parking point in code.
  type.Op("AssignAdOns", &G::AssignAdOns)
      .Op("PlaySiren", &G::PlaySiren)
      .Op("SirenButtonHandler", &G::SirenButtonHandler)
      .Op("PlayHorn", &G::PlayHorn)
      .Op("btnChangeCamera", &G::btnChangeCamera)
      .Op("SetLadderViewCam", &G::SetLadderViewCam)
      .Op("EnableLadderConrols", &G::EnableLadderConrols)
      .Op("EnableLadderCanvas", &G::EnableLadderCanvas)
      .Op("DisableLadderConrols", &G::DisableLadderConrols)
      .Op("SprayWater", &G::SprayWater)
      .Op("SprayWaterPressed", &G::SprayWaterPressed)
      .Op("EnableRCTruckControls", &G::EnableRCTruckControls)
      .Op("SprayRCTruckWater", &G::SprayRCTruckWater)
      .Op("DisableRCTruckControls", &G::DisableRCTruckControls)
      .Op("EnableAmbulanceControls", &G::EnableAmbulanceControls)
      .Op("EnableDrone", &G::EnableDrone)
      .Op("SprayDroneExtinguisher", &G::SprayDroneExtinguisher)
      .Op("DisableDrone", &G::DisableDrone);

  InstallDroneCameraTarget();
}

}  // namespace game
