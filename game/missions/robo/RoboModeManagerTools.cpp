// Crew tools of the robot mission: the robot's extinguisher, the ladder and its water monitor, the
// hose, the water truck's water, the drone, the ambulance, siren and horn; the refugee pick-up and
// the vehicle gun.
#include <string>

#include "engine/character/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/fire/GameManagerHelpers.h"
#include "game/missions/robo/RoboModeManager.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"

namespace game {

using namespace gmhelpers;

namespace {

constexpr glm::vec3 kOverRobot(0.0f, 2.09f, 0.0f);

// Sets the enabled flag of the spray volume (the collider on the spray's object).
void SetSprayVolume(const fr::Ref<fr::ParticleSystem>& spray, bool enabled) {
  // A spray without an object or without a collider is skipped.
  if (spray)
    if (auto* volume = spray->gameObject().GetComponent<fr::Collider>()) volume->SetEnabled(enabled);
}

void PlaceAt(fr::GameObject* object, const fr::GameObject* point) {
  // If either side is missing the object stays where it is, so callers may hand in a point that
  // was never assigned.
  if (!object || !point) return;
  object->transform().SetPosition(point->transform().position());
  object->transform().SetRotation(point->transform().rotation());
}

}  // namespace

// ---------------------------------------------------------------- tool state

void RoboModeManager::SwitchTool(RoboTool tool) {
  tool_.SwitchTo(tool, [this](RoboTool old) {
    // Only one tool sprays at a time: a spray or water still running on the tool put away stops,
    // so that a later toggle of the new tool starts it rather than stopping the old one.
    if ((old == RoboTool::Extinguisher || old == RoboTool::Drone) && SprayPlaying) {
      // SprayPlaying is shared by the extinguisher and the drone, so the tool being put away tells
      // which particle system is the running one.
      StopSpray(old == RoboTool::Drone ? DroneSprayParticles : ExtinguisherParticles);
      SprayPlaying = false;
    }
  });
}

void RoboModeManager::StopSpray(const fr::Ref<fr::ParticleSystem>& spray) {
  // Sound, particles and volume have to stop together: stopping the particles alone would leave
  // the collider enabled with no visible spray. SprayPlaying is not touched here or in StartSpray;
  // the caller keeps it in step.
  StopSound(&SoundManager::ExtinguisherSound, &SoundManager::IsExtinguisherSoundPlaying);
  if (spray) spray->Stop();
  SetSprayVolume(spray, false);
}

void RoboModeManager::StartSpray(const fr::Ref<fr::ParticleSystem>& spray) {
  if (spray) spray->Play();
  SetSprayVolume(spray, true);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayExtinguisherSound();
}

// ---------------------------------------------------------------- the robot's extinguisher

void RoboModeManager::EnableSimpleFireFighter() {
  // EnableFireFighter comes here when there is no EnemyManager, so the combat controls, the fire
  // button and crosshair, give way to the spray button.
  SetActive(FireButton, false);
  ShowBriefingOrFade(SimpleFireFighterInstruction);
  ShowFireDisplay(true);
  ShowMiniMap(false);
  SetActive(Crosshair, false);
  SetActive(SprayButton, true);
  SwitchTool(RoboTool::Extinguisher);
}

void RoboModeManager::DisableSimpleFireFighter() {
  SetVehicleKinematic(false);
  ShowFireDisplay(false);
  ShowVehicleCamera(true);
  SetActive(RCCCanvas, true);
  SetMiniMapPlayer(SelectedCharacter.Get());
  // The check keeps another tool that is already in use from being cleared.
  if (FireFighterUsed()) tool_.Reset(RoboTool::None);
  if (ExtinguisherParticles) ExtinguisherParticles->Stop();
  StopSound(&SoundManager::ExtinguisherSound, nullptr);
}

void RoboModeManager::SprayExtinguisher() {
  // The flag flips first and its new value picks the branch: a press while it is false starts the
  // spray, and the next one stops it. A caller that only wants to stop must test SprayPlaying
  // beforehand, as LevelComplete does.
  SprayPlaying = !SprayPlaying;
  if (!SprayPlaying) {
    PlayRobotAnimation(Constants::FighterIdleAnimation);
    StopSpray(ExtinguisherParticles);
    return;
  }
  // PlaySprayAnimation governs the start only; stopping returns the robot to idle either way.
  if (PlaySprayAnimation) PlayRobotAnimation(Constants::FighterSprayAnimation);
  StartSpray(ExtinguisherParticles);
}

// ---------------------------------------------------------------- ladder and water

void RoboModeManager::EnableLadderConrols() {
  mission::ReleaseCursor(world());
  ShowBriefingOrFade(TruckControlsInstruction);
  SetVehicleKinematic(true);
  ShowFireDisplay(true);
  SetActive(RCCControlButtons, false);
  // The ladder canvas waits until the briefing or the fade is over. As ShowBriefingOrFade takes
  // only one of the two, the start button gets a listener for the briefing and FadeAction gets the
  // same call for the fade.
  if (StartGameButton) {
    // One listener at a time, so that DisableLadderConrols can remove it.
    if (ladderCanvasListener_) StartGameButton->onClick.RemoveListener(ladderCanvasListener_);
    fr::Ref<RoboModeManager> self(this);
    ladderCanvasListener_ = StartGameButton->onClick.AddListener([self] {
      if (RoboModeManager* m = self.Get()) m->EnableLadderCanvas();
    });
  }
  // FadeAction is a member of the manager, so it captures this directly, while the button is a
  // separate object and its listener goes through a Ref.
  FadeAction = [this] { EnableLadderCanvas(); };
  ShowMiniMap(false);
  SetActive(LadderCam, true);
  SwitchTool(RoboTool::Ladder);
}

void RoboModeManager::EnableLadderCanvas() { SetActive(LadderCanvas, true); }

void RoboModeManager::DisableLadderConrols() {
  // Without this check a call made while another tool is in use would release the vehicle, hide
  // the fire display and clear that tool.
  if (!TruckControlsUsed()) return;
  if (TruckAttachments* adOns = Attachments()) adOns->ResetControls();
  SetActive(WaterParticles, false);
  StopSound(&SoundManager::WaterSound, nullptr);
  SetVehicleKinematic(false);
  ShowFireDisplay(false);
  SetActive(RCCControlButtons, true);
  SetActive(LadderCanvas, false);
  if (StartGameButton && ladderCanvasListener_) StartGameButton->onClick.RemoveListener(ladderCanvasListener_);
  // Zero stands for no listener, which EnableLadderConrols tests before it removes an old one.
  ladderCanvasListener_ = 0;
  ShowMiniMap(true);
  SetActive(LadderCam, false);
  ShowVehicleCamera(true);
  tool_.Reset(RoboTool::None);
}

void RoboModeManager::SprayWater() {
  // This flag is shared with the water truck, whose enabling and disabling both set it back to
  // false. The hose below keeps its own flag, so the two toggles do not flip each other.
  WaterPlaying = !WaterPlaying;
  if (WaterPlaying)
    PlayWaterSound();
  else
    StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
  SetActive(WaterParticles, WaterPlaying);
}

void RoboModeManager::SprayHoseWater() {
  HoseWaterPlaying = !HoseWaterPlaying;
  if (HoseWaterPlaying)
    PlayWaterSound();
  else
    StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
  SetActive(HoseWaterParticles, HoseWaterPlaying);
}

void RoboModeManager::SprayRCTruckWater() {
  WaterPlaying = !WaterPlaying;
  // The water's object (its stream and the trigger that reaches the fire) is shown only while it runs.
  if (WaterPlaying) {
    PlayWaterSound();
    if (RCTruckWater) {
      // The stop branch left the object inactive, so it is activated before Play. Stopping goes
      // the other way round: Stop first, then hide.
      RCTruckWater->gameObject().SetActive(true);
      RCTruckWater->Play();
    }
  } else {
    if (RCTruckWater) {
      RCTruckWater->Stop();
      RCTruckWater->gameObject().SetActive(false);
    }
    StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
  }
}

// ---------------------------------------------------------------- drone

void RoboModeManager::EnableDrone(fr::Ref<fr::GameObject> point) {
  ShowMiniMap(false);
  SetActive(DroneCamera, true);
  if (DroneCamera && point)
    if (auto* rig = DroneCamera->GetComponentInChildren<fr::FreeLookCamera>(true)) {
      // The drone is placed with this same point's rotation, so the camera starts out looking the
      // way the drone faces, with a fixed tilt.
      rig->SetLookAngle(YawOf(*point));
      rig->SetTiltAngle(20.0f);
    }
  SetActive(DroneCanvas, true);
  // This has to come before SprayPlaying is cleared. SwitchTool stops a running extinguisher only
  // while the flag is still true; clearing it first would leave the old particles, volume and
  // sound running.
  SwitchTool(RoboTool::Drone);
  SprayPlaying = false;
  mission::ReleaseCursor(world());
  ShowBriefingOrFade(DroneInstruction);
  SetVehicleKinematic(true);
  SetActive(RCCCanvas, false);
  ShowVehicleCamera(false);
  SetMiniMapPlayer(Drone.Get());
  // The drone is moved while still hidden, so that it does not show up for a moment at its old
  // place.
  PlaceAt(Drone.Get(), point.Get());
  SetActive(Drone, true);
  AttachVictory(Drone.Get(), {0.0f, 1.0f, 0.0f});
}

void RoboModeManager::DisableDrone() {
  // When the drone is not the tool in use, a call must not release the vehicle or bring back its
  // camera and canvas.
  if (!DroneUsed()) return;
  SetMiniMapPlayer(SelectedCharacter.Get());
  SetVehicleKinematic(false);
  ShowFireDisplay(false);
  SetActive(RCCCanvas, true);
  ShowVehicleCamera(true);
  SetActive(DroneCamera, false);
  SetActive(DroneCanvas, false);
  SetActive(Drone, false);
  // A drone spray still running stops with the drone.
  SwitchTool(RoboTool::None);
  // The effect's parent was the drone, which is now inactive, so the effect goes back to the
  // robot.
  AttachVictory(FireFighterPlayer.Get(), kOverRobot);
}

void RoboModeManager::SprayDroneExtinguisher() {
  // This is the same toggle as SprayExtinguisher on the same flag, but without a robot animation.
  SprayPlaying = !SprayPlaying;
  if (SprayPlaying)
    StartSpray(DroneSprayParticles);
  else
    StopSpray(DroneSprayParticles);
}

// ---------------------------------------------------------------- ambulance

void RoboModeManager::EnableAmbulanceControls() {
  SetMiniMapPlayer(Ambulance.Get());
  // The robot, and further down the waiting injured person, are taken off the scene as the
  // ambulance takes over, so neither is left standing beside it.
  HideRobot();
  SetActive(RCCCanvas, true);
  ShowVehicleCamera(true);
  ShowBriefingOrFade(AmbulanceEnableInstruction);
  HideWaitingRefugee();
  SetActive(Ambulance, true);
  ShowFireDisplay(true);
  SetVehicleCameraTarget(Ambulance.Get());
  AttachVictory(Ambulance.Get(), kOverRobot);
  form_.Reset(RoboForm::Ambulance);
}

void RoboModeManager::DisableAmbulanceControls(fr::Ref<fr::GameObject> truckPoint,
                                               fr::Ref<fr::GameObject> finalDestination) {
  SetMiniMapPlayer(SelectedCharacter.Get());
  SetActive(Ambulance, false);
  // The selected vehicle is placed before it is shown and then gets the camera. With no vehicle
  // selected this step is skipped, but the destination and the briefing still appear.
  if (SelectedCharacter) {
    PlaceAt(SelectedCharacter.Get(), truckPoint.Get());
    SelectedCharacter->SetActive(true);
    SetVehicleCameraTarget(SelectedCharacter.Get());
  }
  SetActive(finalDestination, true);
  // This briefing shows whatever the remote instruction switch says.
  if (InstructionText) InstructionText->SetText(AmbulanceDisableInstruction);
  ShowPanel(InstructionsPanel);
  AttachVictory(FireFighterPlayer.Get(), kOverRobot);
  // Control returns to the vehicle, not to the robot, although the victory effect is attached to
  // the robot.
  form_.Reset(RoboForm::Vehicle);
}

// ---------------------------------------------------------------- siren and horn

void RoboModeManager::ApplySiren(bool on) { ApplySirenLook(SirenButton, SirenOnSprite, SirenOffSprite, Attachments(), on); }

void RoboModeManager::PlaySiren() {
  if (!Attachments()) return;  // the sports car has no siren
  // The flag flips only after the attachments check, so a press in a vehicle without them leaves
  // the stored siren state alone.
  SirenPlaying = !SirenPlaying;
  ApplySiren(SirenPlaying);
}

void RoboModeManager::SirenButtonHandler(bool enable) {
  // This sets the state rather than toggling it: the button's visibility, the flag and the siren
  // all take the same value, whatever PlaySiren left behind.
  SirenPlaying = enable;
  if (SirenButton) SirenButton->gameObject().SetActive(enable);
  ApplySiren(enable);
}

void RoboModeManager::PlayHorn(bool canPlay) { PlayOrStopHorn(canPlay); }

// ---------------------------------------------------------------- refugees

void RoboModeManager::PickRefugee() {
  RefugeeCharacter* refugee = RefugeeCharacter::Instance.Get();
  // With no refugee present the pick button stays visible and the robot plays no animation.
  if (!refugee) return;
  SetActive(PickButton, false);
  refugee->PickAction(RefugeeParent.Get(), RefugeePoint.Get());
  // The robot bends down, then carries the person in its arms.
  PlayRobotAnimation(Constants::PickAnimation);
  PlayRobotAnimation(Constants::PickUpperAnimation);
  ShowBriefingOrFade(RefugeeInstruction);
}

void RoboModeManager::HideWaitingRefugee() {
  if (RefugeeCharacter* refugee = RefugeeCharacter::Instance.Get()) SetActive(refugee->InjuredCharacter, false);
}

// ---------------------------------------------------------------- combat controls

void RoboModeManager::FireButtonPressed(bool status) { IsFirePressed = status; }

void RoboModeManager::HandleCarShooting(bool status, fr::Ref<fr::GameObject> point) {
  // The first call decides. While HandleCalled is set, further calls return at once, even with the
  // opposite status, so the vehicle is not moved to the point again and the briefing does not
  // repeat.
  if (HandleCalled) return;
  HandleCalled = true;
  SetActive(SportsCarShootButton, status);
  SetActive(SportsCarGun, status);
  ShowBriefingOrFade(FireFighterInstruction);
  // Without a point the vehicle stays where it is, and the crosshair is still shown.
  if (SelectedCharacter && point) PlaceAt(SelectedCharacter.Get(), point.Get());
  SetActive(Crosshair, true);
}

}  // namespace game
