// The spraying drone, and the drone cameras' choice of drone.
#include <string>
#include <string_view>

#include "engine/character/DroneCamera.h"
#include "engine/character/DroneController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/Log.h"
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
  if (MissionController* robot = MissionController::Of(MissionController::Kind::Robot))
    if (fr::GameObject* drone = robot->MissionDrone()) return drone;
  if (GameManager* fire = GameManager::Instance.Get()) return fire->Drone.Get();
  return nullptr;
}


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
  SwitchRole(CrewRole::Drone);
  // The minimap follows the drone but stays hidden while it flies.
  if (SetMiniMapPlayer(Drone.Get())) ShowMiniMap(false);
  // The drone camera picks its drone as it is shown.
  InstallDroneCameraTarget(world());
  SetActive(DroneCamera, true);
  SetActive(DroneCanvas, true);
  SprayPlaying = false;
  ReleaseCursor();
  ShowBriefingOrFade(DroneInstruction);
  // The truck waits; the drone camera looks the way the drone point faces.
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
  // The truck's controls and camera give way to the drone's.
  SetActive(RCCCanvas, false);
  ShowVehicleCamera(false);
  // The drone starts at rest at its point.
  if (Drone) {
    PlaceAt(Drone.Get(), dronePoint.Get());
    if (auto* flight = Drone->GetComponent<fr::DroneController>()) flight->Stop();
  }
  SetActive(Drone, true);
  SirenButtonHandler(false);
  // The celebration rides on the drone in case its fire is the last one.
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
  if (DroneUsed()) SwitchRole(CrewRole::Truck);
}

void GameManager::LeaveDrone() {
  // A spray still running stops with the drone (its sound would otherwise loop on).
  if (SprayPlaying) {
    SprayPlaying = false;
    StopDroneSpray(*this);
  }
  // Minimap, truck, controls and camera are the truck's again.
  if (ShowMiniMap(true)) SetMiniMapPlayer(SelectedCharacter.Get());
  SetVehicleKinematic(false);
  SetActive(FireHealthBG, false);
  if (FireSlider)
    FireSlider->gameObject().SetActive(false);
  else
    fr::Log::Error("FireSlider Not Assigned in GameManager");
  SetActive(RCCCanvas, true);
  ShowVehicleCamera(true);
  // The drone, its camera, canvas and hit effect go.
  SetActive(DroneCamera, false);
  SetActive(DroneCanvas, false);
  SetActive(Drone, false);
  SetActive(ExtinguishUIParticles, false);
  SirenButtonHandler(true);
}

void GameManager::InstallDroneCameraTarget(fr::World& world) {
  fr::DroneCamera::SetDefaultTargetResolver(world, &RunningMissionDrone);
}

}  // namespace game
