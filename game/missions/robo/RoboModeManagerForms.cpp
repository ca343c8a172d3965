// Forms: the vehicle spawn, the four switch buttons and the hand-over to each form.
#include <string>

#include "engine/character/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/fire/GameManagerHelpers.h"
#include "game/missions/robo/combat/EnemyManager.h"
#include "game/missions/robo/RoboModeManager.h"
#include "game/missions/robo/RoboModeParkingPoint.h"

namespace game {

using namespace gmhelpers;

namespace {

constexpr glm::vec3 kOverRobot(0.0f, 2.09f, 0.0f);

void PlayTransformSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayTranformSound();
}

// Places the object at the point's position and rotation.
void PlaceAt(fr::GameObject* object, const fr::GameObject* point) {
  if (!object || !point) return;
  object->transform().SetPosition(point->transform().position());
  object->transform().SetRotation(point->transform().rotation());
}

// The vehicle-to-robot transformation object of an action, or an empty reference.
const fr::Ref<fr::GameObject>& ToRoboAnimator(const RoboModeManager& m, RoboActions action) {
  static const fr::Ref<fr::GameObject> none;
  switch (action) {
    case RoboActions::SwitchTruckToRobo: return m.FireTruckToRoboAnimator;
    case RoboActions::SwitchRCTruckToRobo: return m.RCTruckToRoboAnimator;
    case RoboActions::SwitchSportsCarToRobo: return m.SportsCarToRoboAnimator;
    default: return none;
  }
}

}  // namespace

// ---------------------------------------------------------------- vehicle spawn

void RoboModeManager::SpawnCharacter(fr::Ref<fr::GameObject> location) {
  fr::GameObject* vehicle = mission::SelectedVehicle(CharacterHolder, "RoboModeManager");
  if (!vehicle) return;
  SelectedCharacter = vehicle;
  if (location) {
    PlaceAt(vehicle, location.Get());
    vehicle->transform().SetParent(&location->transform(), true);
  }
  mission::ApplyRemoteTruckSpeed(*vehicle);
  vehicle->SetActive(true);
  SetMiniMapPlayer(vehicle);
  AssignAdOns();
  if (TruckAttachments* adOns = Attachments()) adOns->PlaySirenLights(false);
  form_.Reset(RoboForm::Vehicle);
}

void RoboModeManager::SpawnSportsCar(fr::Ref<fr::GameObject> location) {
  if (!SportsCar) {
    fr::Log::Error("SportsCar Not Assigned in RoboModeManager!!!");
    return;
  }
  fr::GameObject* car = SportsCar.Get();
  SelectedCharacter = car;
  if (location) {
    PlaceAt(car, location.Get());
    car->transform().SetParent(&location->transform(), true);
  }
  car->SetActive(true);
  SetMiniMapPlayer(car);
  SetVehicleCameraTarget(car);
  if (SirenButton) SirenButton->gameObject().SetActive(false);
  form_.Reset(RoboForm::Vehicle);
}

void RoboModeManager::AssignAdOns() {
  TruckAttachments* adOns = Attachments();
  if (!adOns) {
    fr::Log::Error("TruckAdOns Not Found on " + (SelectedCharacter ? SelectedCharacter->name : std::string("the vehicle")));
    return;
  }
  LadderCam = adOns->LadderCamera();
  WaterParticles = adOns->WaterJet();
}

// ---------------------------------------------------------------- switch buttons

void RoboModeManager::SwitchToRobo() {
  PlayTransformSound();
  SetActive(TransformToRoboButton, false);
  SetActive(SelectedCharacter, false);
  // The water truck is the form being folded in its change: it and its controls go too, so that
  // no form is left on screen or controllable while the robot unfolds.
  if (CurrentTransformAction == RoboActions::SwitchRCTruckToRobo) {
    SetActive(RCTruck, false);
    SetActive(RCTruckControls, false);
  }
  const fr::Ref<fr::GameObject>& animator = ToRoboAnimator(*this, CurrentTransformAction);
  if (!animator) return;
  form_.Reset(RoboForm::Transforming);
  PlaceAt(animator.Get(), TransformerPoint.Get());
  animator->SetActive(true);
  WatchTransformation(animator.Get());
}

void RoboModeManager::WatchTransformation(fr::GameObject* animator) {
  // The vehicle camera watches the fold; the hand-over gives it (or the robot's camera) the new form.
  SetVehicleCameraTarget(animator);
  ShowVehicleCamera(true);
}

void RoboModeManager::HideRobot() {
  SetActive(FireFighterPlayer, false);
  SetActive(FireFighterCamera, false);
  SetActive(FireFighterCanvas, false);
}

void RoboModeManager::PlayRoboToVehicle(const fr::Ref<fr::GameObject>& button, const fr::Ref<fr::GameObject>& animator) {
  PlayTransformSound();
  SetActive(button, false);
  HideRobot();
  form_.Reset(RoboForm::Transforming);
  if (!animator) return;
  PlaceAt(animator.Get(), TransformerPoint.Get());
  animator->SetActive(true);
  WatchTransformation(animator.Get());
}

void RoboModeManager::SwitchToRCTruck() { PlayRoboToVehicle(TransformToRCTruckButton, RoboToRCTruckAnimator); }

void RoboModeManager::SwitchToFireTruck() { PlayRoboToVehicle(TransformToFireTruckButton, RoboToFireTruckAnimator); }

void RoboModeManager::SwitchToSportsCar() { PlayRoboToVehicle(TransformToSportsCarButton, RoboToSportsCarAnimator); }

// ---------------------------------------------------------------- the robot

void RoboModeManager::EnableFireFighter(fr::Ref<fr::GameObject> point) {
  SetMiniMapPlayer(FireFighterPlayer.Get());
  if (EnemyManager* enemies = EnemyManager::Instance.Get()) {
    ShowBriefingOrFade(FireFighterInstruction);
    enemies->EnemyActive(true);
    SetActive(Crosshair, true);
  } else {
    EnableSimpleFireFighter();
  }
  ShowVehicleCamera(false);
  if (FireFighterPlayer && point) {
    PlaceAt(FireFighterPlayer.Get(), point.Get());
    if (FireFighterCamera)
      if (auto* rig = FireFighterCamera->GetComponentInChildren<fr::FreeLookCamera>(true)) rig->SetLookAngle(YawOf(*point));
  }
  SetActive(FireFighterCamera, true);
  SetActive(FireFighterCanvas, true);
  SetActive(FireFighterPlayer, true);
  SetKinematic(FireFighterPlayer.Get(), false);
  HandleHealthPanel(true);
  SetActive(RCCCanvas, false);
  SetVehicleKinematic(false);
  const fr::Ref<fr::GameObject>& finished = ToRoboAnimator(*this, CurrentTransformAction);
  SetActive(finished, false);
  AttachVictory(FireFighterPlayer.Get(), {0.0f, 5.1f, 0.0f});
  form_.Reset(RoboForm::Robot);
}

void RoboModeManager::DisableFireFighter() {
  SetVehicleKinematic(false);
  ShowFireDisplay(false);
  ShowVehicleCamera(true);
  SetActive(RCCCanvas, true);
  SetMiniMapPlayer(SelectedCharacter.Get());
  AttachVictory(FireFighterPlayer.Get(), kOverRobot);
  if (ExtinguisherParticles) ExtinguisherParticles->Stop();
  StopSound(&SoundManager::ExtinguisherSound, nullptr);
  // The truck hidden by the robot's change comes back where the robot folded into it, and drives.
  TakeVehicleAtTransformerPoint(SelectedCharacter.Get());
  SetActive(RoboToFireTruckAnimator, false);
}

void RoboModeManager::EnableSportsCarControls() {
  if (!SportsCar) {
    fr::Log::Error("SportsCar Not Assigned in RoboModeManager!!!");
    return;
  }
  // The car is the player's vehicle from now on: it has no siren, and a later change at a
  // sports-car parking point folds it back into the robot.
  SelectedCharacter = SportsCar;
  if (SirenButton) SirenButton->gameObject().SetActive(false);
  ShowFireDisplay(false);
  ShowVehicleCamera(true);
  SetActive(RCCCanvas, true);
  SetMiniMapPlayer(SportsCar.Get());
  AttachVictory(SportsCar.Get(), kOverRobot);
  TakeVehicleAtTransformerPoint(SportsCar.Get());
  SetActive(RoboToSportsCarAnimator, false);
  SetNavigationTarget();
}

void RoboModeManager::TakeVehicleAtTransformerPoint(fr::GameObject* vehicle) {
  if (!vehicle) return;
  // On the point's park spot, where a vehicle stands on its wheels; else on the point itself.
  fr::GameObject* point = TransformerPoint.Get();
  if (auto* parking = point ? point->GetComponent<RoboModeParkingPoint>() : nullptr)
    if (parking->ParkSpot) point = parking->ParkSpot.Get();
  PlaceAt(vehicle, point);
  vehicle->SetActive(true);
  SetKinematic(vehicle, false);
  if (auto* body = vehicle->GetComponent<fr::RigidBody>()) body->SetVelocity(glm::vec3(0.0f));
  SetVehicleCameraTarget(vehicle);
  form_.Reset(RoboForm::Vehicle);
}

// ---------------------------------------------------------------- the water truck

void RoboModeManager::EnableRCTruckControls(fr::Ref<fr::GameObject> point) {
  SetMiniMapPlayer(RCTruck.Get());
  PlaceAt(RCTruck.Get(), point.Get());
  ShowBriefingOrFade(RCTruckEnableInstruction);
  SetVehicleCameraTarget(RCTruck.Get());
  SetVehicleKinematic(true);
  SetActive(RCTruck, true);
  SetActive(RCTruckControls, true);
  ShowFireDisplay(true);
  WaterPlaying = false;
  AttachVictory(FireFighterPlayer.Get(), {0.0f, 1.0f, 0.0f});
  // The camera follows the truck again once the robot has folded into it.
  ShowVehicleCamera(true);
  SetActive(RoboToRCTruckAnimator, false);
  form_.Reset(RoboForm::RCTruck);
}

void RoboModeManager::DisableRCTruckControls() {
  SetMiniMapPlayer(SelectedCharacter.Get());
  SetVehicleCameraTarget(SelectedCharacter.Get());
  SetActive(RCTruck, false);
  SetVehicleKinematic(false);
  SetActive(RCTruckControls, false);
  ShowFireDisplay(false);
  WaterPlaying = false;
  StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
  AttachVictory(FireFighterPlayer.Get(), kOverRobot);
  form_.Reset(RoboForm::Vehicle);
}

}  // namespace game
