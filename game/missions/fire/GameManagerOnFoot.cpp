// On-foot roles: the fire fighter with extinguisher or axe, the hose, and their buttons.
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerHelpers.h"

namespace game {

using namespace gmhelpers;

namespace {

// Makes the object's rigid body dynamic when it has one.
void MakeDynamic(const fr::Ref<fr::GameObject>& object) {
  if (!object) return;
  if (auto* body = object->GetComponent<fr::RigidBody>()) body->SetKinematic(false);
}

// Turns the camera rig: its FreeLookCamera when it has one, else the rig's own local angles.
void AimFireFighterCamera(fr::GameObject& rig, std::optional<float> yaw, std::optional<float> tilt) {
  // An empty yaw or tilt means "leave that angle as it is", on either path.
  if (auto* look = rig.GetComponentInChildren<fr::FreeLookCamera>(true)) {
    if (yaw) look->SetLookAngle(*yaw);
    if (tilt) look->SetTiltAngle(*tilt);
    return;
  }
  // Starting from the current angles keeps the roll and whichever of the two angles was not given.
  glm::vec3 euler = rig.transform().localEulerAngles();
  if (yaw) euler.y = *yaw;
  if (tilt) euler.x = *tilt;
  rig.transform().SetLocalEulerAngles(euler);
}

}  // namespace

// ---------------------------------------------------------------- extinguisher role

void GameManager::EnableFireFighter(fr::Ref<fr::GameObject> point, fr::Ref<fr::GameObject> extinguisherPoint) {
  // The switch has to precede the setup. Coming from the hose, for instance, LeavePipeFireFighter
  // hides FPSPlayer and FPSCanvas and shows RCCCanvas, and the lines below reverse all three; in
  // the other order the player would end up hidden.
  SwitchRole(CrewRole::FireFighter, HandTool::Extinguisher);
  if (FireFighterCamera) {
    // Without a point the camera keeps its present yaw.
    if (point) AimFireFighterCamera(*FireFighterCamera, YawOf(*point), std::nullopt);
  } else {
    fr::Log::Error("Fire Fighter Cam Not Assigned");
  }
  ShowMiniMap(false);
  ShowBriefingOrFade(FireFighterInstruction);
  ShowVehicleCamera(false);
  SetActive(LadderCam, false);
  SetActive(FPSPlayer, true);
  MakeDynamic(FPSPlayer);
  SetActive(FPSCanvas, true);
  SetActive(RCCCanvas, false);
  if (PickUpExtinguisher) {
    PickUpExtinguisher->SetActive(true);
    PlaceAt(PickUpExtinguisher.Get(), extinguisherPoint.Get());
  }
  SetVehicleKinematic(true);
  SirenButtonHandler(false);
  // RotateFPSPlayer decides which object is moved to the point: FPSPlayer when set, otherwise
  // FPSPlayerCharacter.
  PlaceAt(RotateFPSPlayer ? FPSPlayer.Get() : FPSPlayerCharacter.Get(), point.Get());
}

// ---------------------------------------------------------------- axe role

void GameManager::EnableAxeFireFighter(fr::Ref<fr::GameObject> point) {
  SwitchRole(CrewRole::FireFighter, HandTool::Axe);
  if (FireFighterCamera) {
    // The tilt is set even when there is no point; only the yaw depends on it.
    AimFireFighterCamera(*FireFighterCamera, point ? std::optional<float>(YawOf(*point)) : std::nullopt, 15.115f);
  } else {
    fr::Log::Error("Fire Fighter Cam Not Assigned");
  }
  // The map gets the character as its target before it is hidden, and it is hidden only if that
  // call reports true. LeaveFireFighter later points it back at SelectedCharacter.
  if (SetMiniMapPlayer(FPSPlayerCharacter.Get())) ShowMiniMap(false);
  ShowBriefingOrFade(AxeInstruction);
  ShowVehicleCamera(false);
  SetActive(LadderCam, false);
  SetActive(FPSPlayer, true);
  MakeDynamic(FPSPlayer);
  SetActive(FPSCanvas, true);
  SetActive(RCCCanvas, false);
  SetActive(AxeInHand, true);
  SetVehicleKinematic(true);
  SirenButtonHandler(false);
  PlaceAt(RotateFPSPlayer ? FPSPlayer.Get() : FPSPlayerCharacter.Get(), point.Get());
}

void GameManager::btnAxe() {
  IsAxePressed = true;
  PlayAnimation(FPSPlayerCharacter, Constants::AxeAnimation);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayAxeSound();
  // The collider goes off at the press and comes back 0.5 s later through the sequence. With
  // presses at 0 s and 0.3 s, it is enabled at 0.5 s by the first and again at 0.8 s by the
  // second.
  DisableAxeCollider();
  // Each press schedules its own re-enable; a later press does not cancel an earlier one.
  StartSequence(AxeColliderReenable());
}

fr::Sequence GameManager::AxeColliderReenable() {
  // The wait suspends only this sequence; btnAxe has returned by the time the collider is enabled.
  co_await fr::Wait(0.5);
  EnableAxeCollider();
}

void GameManager::EnableAxeCollider() { SetColliderEnabled(AxeInHand.Get(), true); }

void GameManager::DisableAxeCollider() { SetColliderEnabled(AxeInHand.Get(), false); }

void GameManager::DisableAxeFighter() {
  // The fire fighter stays on foot and goes on with the extinguisher.
  if (FireFighterUsed()) SwitchRole(CrewRole::FireFighter, HandTool::Extinguisher);
  // The role stays FireFighter and only the tool changes, so SwitchRole does not run
  // LeaveFireFighter. The swap from axe to extinguisher is therefore done by hand from here on,
  // while FPSPlayer and its canvas are left untouched.
  ShowMiniMap(false);
  ShowBriefingOrFade(FireFighterInstruction);
  SetActive(AxeInHand, false);
  SetActive(AxeButton, false);
  SetActive(TPSExtinguisher, true);
  SetActive(CharacterJoystick, true);
}

// ---------------------------------------------------------------- exit of the extinguisher and axe roles

void GameManager::DisableFireFighter() {
  // The guard keeps a late or repeated call from switching another role back to the truck; the
  // clean-up itself runs in LeaveFireFighter, reached through SwitchRole.
  if (FireFighterUsed()) SwitchRole(CrewRole::Truck);
}

void GameManager::LeaveFireFighter() {
  // SprayExtinguisher toggles this flag, so it must be false on exit or the first press in the
  // next fire fighter role would stop the spray instead of starting it.
  SprayPlaying = false;
  StopSound(&SoundManager::ExtinguisherSound, nullptr);
  SetVehicleKinematic(false);
  SetActive(FireHealthBG, false);
  if (FireSlider) FireSlider->gameObject().SetActive(false);
  ShowVehicleCamera(true);
  SetActive(RCCCanvas, true);
  SetActive(FPSPlayer, false);
  SetActive(FPSCanvas, false);
  // The axe role may have made the character the map's target, so the truck becomes the target
  // again once the map reports that it is shown.
  if (ShowMiniMap(true)) SetMiniMapPlayer(SelectedCharacter.Get());
  SetActive(ExtinguishUIParticles, false);
  if (ExtinguisherParticles) ExtinguisherParticles->Stop();
  SirenButtonHandler(true);
  if (RCTruckWater)
    RCTruckWater->SetActive(false);
  else
    fr::Log::Error("RCTruckWater Not Assigned in GameManager");
  StopSound(&SoundManager::WaterSound, nullptr);
  SetActive(SprayButton, false);
  // The stop calls above were given no flag to clear, so the extinguisher's flag is reset here.
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->IsExtinguisherSoundPlaying = false;
  // The role can end in the middle of a spray, and without this the spray collider would stay
  // enabled.
  SetSprayVolume(false);
}

// ---------------------------------------------------------------- hose role

bool GameManager::FirstConnectionIsTwoWay() const {
  // Only the front entry counts here, unlike ConnectionIndex, which may point further along; an
  // empty list gives false.
  return !ConnectionPoints.empty() && IsTwoWayRopeConnection(ConnectionPoints.front().Get());
}

void GameManager::EnablePipeFireFighter(fr::Ref<fr::GameObject> point) {
  SwitchRole(CrewRole::Hose);
  ShowMiniMap(false);
  ShowBriefingOrFade(PipeFireFighterInstruction);
  ShowVehicleCamera(false);
  SetActive(LadderCam, false);
  PlaceAt(FPSPlayer.Get(), point.Get());
  SetActive(FPSPlayer, true);
  SetActive(FPSCanvas, true);
  SetActive(RCCCanvas, false);
  SetActive(HosePipeFront, true);
  if (HosePipeFront && FirstConnectionIsTwoWay()) {
    // The children are searched in order and the first rigid body found becomes the hose end. If
    // none has one, the connection keeps the body it had.
    fr::RigidBody* end = nullptr;
    for (fr::Transform* child : HosePipeFront->transform().children())
      if ((end = child->gameObject().GetComponentInChildren<fr::RigidBody>(true))) break;
    if (end) SetRopeConnectionBody(ConnectionPoints.front().Get(), end);
  }
  SetVehicleKinematic(true);
  SetActive(WaterPipe, true);
  PlayAnimation(FPSPlayerCharacter, Constants::FighterSprayAnimation);
  MakeDynamic(FPSPlayer);
  SirenButtonHandler(false);
  // Starting from false makes the first press of the water button turn the water on.
  HoseWaterPlaying = false;
}

void GameManager::DisablePipeFireFighter() {
  if (HosePipeUsed()) SwitchRole(CrewRole::Truck);
}

void GameManager::LeavePipeFireFighter() {
  HoseWaterPlaying = false;
  SetActive(ExtinguishUIParticles, false);
  StopSound(&SoundManager::WaterSound, nullptr);
  if (ShowMiniMap(true)) SetMiniMapPlayer(SelectedCharacter.Get());
  SetActive(FireHealthBG, false);
  if (FireSlider) FireSlider->gameObject().SetActive(false);
  ShowVehicleCamera(true);
  SetActive(FPSPlayer, false);
  SetActive(FPSCanvas, false);
  SetActive(RCCCanvas, true);
  SetActive(HosePipeFront, false);
  SetActive(WaterPipe, false);
  SetVehicleKinematic(false);
  PlayAnimation(FPSPlayerCharacter, Constants::FighterSprayAnimation);
  SetActive(WaterButton, false);
  SirenButtonHandler(true);
}

// ---------------------------------------------------------------- buttons

fr::Animator* GameManager::SprayAnimator() const {
  // An animator on FPSPlayer takes precedence, and the character's own is the fallback. The result
  // can be null, so callers test it.
  if (FPSPlayer)
    if (auto* animator = FPSPlayer->GetComponent<fr::Animator>()) return animator;
  if (FPSPlayerCharacter) return FPSPlayerCharacter->GetComponent<fr::Animator>();
  return nullptr;
}

void GameManager::SetSprayVolume(bool enabled) {
  // The spray volume is a collider on the same object as the particles. It is switched separately
  // from them, so each place that starts or stops the particles has to set it too.
  if (ExtinguisherParticles)
    if (auto* volume = ExtinguisherParticles->gameObject().GetComponent<fr::Collider>()) volume->SetEnabled(enabled);
}

void GameManager::SprayExtinguisher() {
  SprayPlaying = !SprayPlaying;
  SoundManager* sound = SoundManager::Instance.Get();
  if (!SprayPlaying) {
    // Idle is played on every stop, whereas the spray animation on start depends on
    // PlaySprayAnimation.
    if (fr::Animator* animator = SprayAnimator()) animator->Play(Constants::FighterIdleAnimation);
    StopSound(&SoundManager::ExtinguisherSound, &SoundManager::IsExtinguisherSoundPlaying);
    if (ExtinguisherParticles) ExtinguisherParticles->Stop();
    SetSprayVolume(false);
    SetActive(ExtinguishUIParticles, false);
  } else {
    if (PlaySprayAnimation)
      if (fr::Animator* animator = SprayAnimator()) animator->Play(Constants::FighterSprayAnimation);
    if (ExtinguisherParticles) ExtinguisherParticles->Play();
    SetSprayVolume(true);
    if (sound) sound->PlayExtinguisherSound();
  }
}

void GameManager::SprayHoseWater() {
  HoseWaterPlaying = !HoseWaterPlaying;
  // A button without an image only loses the sprite change; sound and particles still follow the
  // toggle.
  fr::Image* image = WaterButton ? WaterButton->GetComponent<fr::Image>() : nullptr;
  if (!HoseWaterPlaying) {
    StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
    if (image) image->SetSprite(LadderWaterButtonUnPressed);
    SetActive(ExtinguishUIParticles, false);
  } else {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayWaterSound();
    if (image) image->SetSprite(LadderWaterButtonPressed);
  }
  // One call serves both branches, because the flag already holds the new state.
  SetActive(HoseWaterParticles, HoseWaterPlaying);
}

void GameManager::PickTPSExtinguisher() { SetActive(TPSExtinguisher, true); }

void GameManager::FillFireSlider(float fraction) {
  // The slider runs opposite to the fraction: 0.25 sets it to 0.75, and 1 empties it.
  if (FireSlider) FireSlider->SetValue(1.0f - fraction);
}

MissionController::FireDisplay GameManager::FireDisplayParts() const {
  // The values are filled in by position, so their order must match what FireDisplay expects. They
  // are plain pointers taken from the references, and the receiver has to allow for unset ones.
  return {FireHealthBG.Get(), FireSlider.Get(), FireHealthBar.Get(), ExtinguishUIParticles.Get()};
}

}  // namespace game
