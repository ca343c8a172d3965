// Crew vehicles and tools: truck attachments, siren, horn, camera switch, the ladder with its water
// cannon, the remote-controlled water truck, the ambulance and the spraying drone.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/character/DroneCamera.h"
#include "engine/character/DroneController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WorldRefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeConnection.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/missions/fire/GameManager.h"

namespace game {

namespace {

// Both components are found by their registered names, so their headers are not needed here. If a
// name here differs from the registered one, the lookups below return nullptr and the steps that
// depend on them are skipped.
constexpr const char* kTruckAdOnsType = "TruckAdOns";
constexpr const char* kCameraFocusType = "AutoFocusCamera";

// The first live component of `object` registered as `typeName`, or nullptr.
fr::Component* ComponentNamed(const fr::GameObject* object, std::string_view typeName) {
  // Null is accepted so that callers can pass the result of Ref::Get() unchecked.
  if (!object) return nullptr;
  const fr::TypeRegistry& registry = fr::TypeRegistry::Get();
  for (const auto& c : object->components()) {
    // The list can hold empty slots and components that are already destroyed; neither may be
    // returned.
    if (!c || !c->IsAlive()) continue;
    // TypeOf may give nullptr, and such a component is passed over. The name must match exactly,
    // so a related type registered under another name does not count.
    const fr::ComponentType* type = registry.TypeOf(*c);
    if (type && type->name() == typeName) return c.get();
  }
  return nullptr;
}

// The first live component registered as `typeName` on `object` or below it (inactive ones too).
fr::Component* ComponentNamedBelow(const fr::GameObject* object, std::string_view typeName) {
  if (!object) return nullptr;
  // The object itself is tried before its children, and each child's whole subtree before the next
  // child, so the first match in that order wins.
  if (fr::Component* c = ComponentNamed(object, typeName)) return c;
  for (const fr::Transform* child : object->transform().children())
    if (fr::Component* c = ComponentNamedBelow(&child->gameObject(), typeName)) return c;
  return nullptr;
}

// The object a reference field of `component` names, or nullptr when it names none.
fr::GameObject* ReferencedObject(const fr::Component& component, std::string_view field) {
  nlohmann::json value;
  std::string error;
  // The field is read as JSON, so the component's C++ type need not be known. A missing field and
  // a value that is not a string both end as nullptr, and the error text is dropped because
  // callers treat the two alike.
  if (!fr::TypeRegistry::Get().GetField(component, field, value, error) || !value.is_string()) return nullptr;
  return fr::WorldRefs::Resolve(component.world(), value.get<std::string>());
}

// Stops a sound source of the sound manager and clears its playing flag (when one is given).
void StopSound(fr::Ref<fr::AudioSource> SoundManager::*source, bool SoundManager::*flag) {
  // The member pointers choose the source and the flag, so one helper serves the water, siren and
  // extinguisher sounds. With a null flag the source stops but its playing flag stays set until
  // the caller clears it.
  SoundManager* sound = SoundManager::Instance.Get();
  if (!sound) return;
  if (sound->*source) (sound->*source)->Stop();
  if (flag) sound->*flag = false;
}

// Counterpart of StopSound with a null flag: clears the flag without touching the source.
void ClearSoundFlag(bool SoundManager::*flag) {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->*flag = false;
}

void PlayWaterSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayWaterSound();
}

void SetSprite(const fr::Ref<fr::Image>& image, const std::string& sprite) {
  if (image) image->SetSprite(sprite);
}

// Switches the slider's whole object, not just the slider component.
void ShowSlider(const fr::Ref<fr::Slider>& slider, bool show) {
  if (slider) slider->gameObject().SetActive(show);
}

// The rotation of `point` about the vertical axis, in degrees.
float YawOf(const fr::GameObject& point) { return point.transform().eulerAngles().y; }

// The drone the drone cameras follow: the robot mission controller's Drone when it has one,
// else the fire mission controller's.
fr::GameObject* RunningMissionDrone(fr::World&) {
  // Of returns the controller interface, so dynamic_cast is needed to reach the component behind
  // it. A null result from Of stays null through the cast, and the fire mission is then tried.
  if (auto* robot = dynamic_cast<fr::Component*>(MissionController::Of(MissionController::Kind::Robot)))
    if (fr::GameObject* drone = ReferencedObject(*robot, "Drone")) return drone;
  // This drone may itself be null, so the camera's resolver can return nullptr here too.
  if (GameManager* fire = GameManager::Instance.Get()) return fire->Drone.Get();
  return nullptr;
}

// Sets one default for the DroneCamera class, not for a single camera. Installing it again sets
// the same function, so repeated calls change nothing.
void InstallDroneCameraTarget() { fr::DroneCamera::SetDefaultTargetResolver(&RunningMissionDrone); }

}  // namespace

// ---------------------------------------------------------------- truck attachments

void GameManager::AssignAdOns() {
  // Copies the attachment references of the selected vehicle into the controller, so
  // SelectedCharacter must be set before this runs.
  fr::Component* adOns = ComponentNamed(SelectedCharacter.Get(), kTruckAdOnsType);
  // A vehicle without attachments leaves the camera, the water objects and the hose connections as
  // they were.
  if (!adOns) return;
  // A field that names no object yields nullptr, which also clears the reference left by an
  // earlier truck.
  LadderCam = ReferencedObject(*adOns, "LadderCam");
  WaterParticles = ReferencedObject(*adOns, "WaterParticles");
  WaterPipe = ReferencedObject(*adOns, "WaterPipe");

  // Reset before the hose is tested, so a truck without one ends with an empty list and index 0.
  // The range check in EnableRCTruckControls then skips the hose.
  ConnectionPoints.clear();
  ConnectionIndex = 0;
  if (!WaterPipe) return;
  // The rope's own connection list is preferred; without a Rope component, the connections are
  // gathered from the hose object and its children.
  std::vector<fr::RopeConnection*> connections;
  if (fr::Rope* rope = WaterPipe->GetComponent<fr::Rope>())
    connections = rope->connections(true);
  else
    connections = WaterPipe->GetComponentsInChildren<fr::RopeConnection>(true);
  // Every connection is stored, but only the first two-way one sets the index. With one-way,
  // two-way, two-way the list gets 3 entries and the index is 1; with no two-way connection it
  // stays 0.
  bool found = false;
  for (size_t i = 0; i < connections.size(); ++i) {
    ConnectionPoints.emplace_back(connections[i]);
    if (!found && IsTwoWayRopeConnection(connections[i])) {
      ConnectionIndex = static_cast<int>(i);
      found = true;
    }
  }
}

// ---------------------------------------------------------------- siren, horn, camera switch

namespace {

// The on or off steps of the siren: button look, siren sound, truck siren lights.
void ApplySiren(GameManager& gm, bool on) {
  // Applies a siren state without storing it: the callers set SirenPlaying first and pass the same
  // value on.
  SetSprite(gm.SirenButton, on ? gm.SirenOnSprite : gm.SirenOffSprite);
  if (on) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySirenBreakSound();
  } else {
    // Clears the playing flag together with the source, so the sound manager no longer counts the
    // siren as playing.
    StopSound(&SoundManager::SirenSound, &SoundManager::IsSirenSoundPlaying);
  }
  // A vehicle without truck attachments (the sports car) has no siren lights.
  GameManager::CallByName(gm.SelectedCharacter.Get(), "PlaySirenLights", fr::Value(on), kTruckAdOnsType);
}

}  // namespace

// The button's action: flips the stored state and applies it, leaving the button itself visible.
void GameManager::PlaySiren() {
  SirenPlaying = !SirenPlaying;
  ApplySiren(*this, SirenPlaying);
}

// Sets the state outright instead of flipping it, and shows or hides the button to match. The
// remote truck and the drone call it with false on entry and true on exit, so the siren sounds
// again once the fire truck is back.
void GameManager::SirenButtonHandler(bool enable) {
  SirenPlaying = enable;
  if (SirenButton) SirenButton->gameObject().SetActive(enable);
  ApplySiren(*this, enable);
}

// True starts the horn and false, as on releasing the button, stops it.
void GameManager::PlayHorn(bool play) {
  SoundManager* sound = SoundManager::Instance.Get();
  if (!sound) return;
  if (play) {
    sound->PlayHornSound();
    return;
  }
  // The index is tested for a negative value before the cast, since -1 as size_t would be a huge
  // number. With 3 horns, 0 to 2 pass and anything else stops nothing.
  const int index = sound->CurrentHornIndex;
  if (index >= 0 && static_cast<size_t>(index) < sound->HornSound.size())
    if (fr::AudioSource* horn = sound->HornSound[static_cast<size_t>(index)].Get()) horn->Stop();
}

// Swaps the vehicle camera and the ladder camera.
void GameManager::btnChangeCamera() {
  // Taken from the camera object before anything is switched, because both steps below depend on
  // the old state. A missing camera counts as not shown.
  const bool vehicleCameraShown = RCCCamera && RCCCamera->activeSelf();
  ShowVehicleCamera(!vehicleCameraShown);
  // Receives the old state, so the ladder camera comes on exactly when the vehicle camera goes
  // off, and the reverse.
  SetActive(LadderCam, vehicleCameraShown);
}

// The argument is ignored. This only hides the vehicle camera; the ladder camera is switched on in
// EnableLadderConrols.
void GameManager::SetLadderViewCam(fr::Ref<fr::GameObject> /*point*/) { ShowVehicleCamera(false); }

// ---------------------------------------------------------------- ladder role

void GameManager::EnableLadderConrols() {
  ReleaseCursor();
  ShowBriefingOrFade(TruckControlsInstruction);
  // Keeps physics from moving the truck while the ladder is worked; DisableLadderConrols releases
  // it.
  SetVehicleKinematic(true);
  SetActive(RCCControlButtons, false);
  if (StartGameButton) {
    // One listener at a time, so that the ladder exit can remove it.
    if (LadderCanvasListener) StartGameButton->onClick.RemoveListener(LadderCanvasListener);
    // The listener belongs to the button, which may outlive this controller, so it captures a Ref
    // and checks it on each click instead of holding a raw pointer.
    fr::Ref<GameManager> self(this);
    LadderCanvasListener = StartGameButton->onClick.AddListener([self] {
      if (GameManager* gm = self.Get()) gm->EnableLadderCanvas();
    });
  }
  // The second way to the ladder canvas, for when a fade runs instead of the briefing. It only
  // shows the canvas, so going through both ways gives the same result.
  FadeAction = [this] { EnableLadderCanvas(); };
  ShowMiniMap(false);
  SetActive(LadderCam, true);
  // Opens the guard in DisableLadderConrols, which does nothing until this is set.
  TruckControlsUsed = true;
}

void GameManager::EnableLadderCanvas() { SetActive(LadderCanvas, true); }

void GameManager::DisableLadderConrols() {
  // Without this guard, an exit call outside the ladder role would release the truck, show the
  // mini map and switch cameras in the middle of another role.
  if (!TruckControlsUsed) return;
  // The null flag leaves IsWaterSoundPlaying set for now; the last step of this method clears it.
  StopSound(&SoundManager::WaterSound, nullptr);
  WaterPlaying = false;
  CallByName(SelectedCharacter.Get(), "ResetControls", fr::Value(), kTruckAdOnsType);
  SetActive(WaterParticles, false);
  SetActive(ExtinguishUIParticles, false);
  SetVehicleKinematic(false);
  SetActive(FireHealthBG, false);
  ShowSlider(FireSlider, false);
  SetActive(RCCControlButtons, true);
  SetActive(LadderCanvas, false);
  // Only the listener added on entry is removed, so others on the start button remain.
  if (StartGameButton && LadderCanvasListener) StartGameButton->onClick.RemoveListener(LadderCanvasListener);
  // Zero stands for "no listener", the value EnableLadderConrols tests before removing an old one.
  LadderCanvasListener = 0;
  ShowMiniMap(true);
  SetActive(LadderCam, false);
  // btnChangeCamera may have left either camera on, so both are set outright: ladder off, vehicle
  // on.
  ShowVehicleCamera(true);
  TruckControlsUsed = false;
  ClearSoundFlag(&SoundManager::IsWaterSoundPlaying);
}

// ---------------------------------------------------------------- water cannon

void GameManager::SprayWater() {
  // The flag is flipped first, and the branches and the particles below all follow the new value.
  WaterPlaying = !WaterPlaying;
  if (!WaterPlaying) {
    StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
    SetActive(ExtinguishUIParticles, false);
    SetSprite(LadderWaterButton, LadderWaterButtonUnPressed);
  } else {
    PlayWaterSound();
    SetSprite(LadderWaterButton, LadderWaterButtonPressed);
  }
  SetActive(WaterParticles, WaterPlaying);
}

void GameManager::SprayWaterPressed() {
  // The cannon is already running through SprayWater, so starting it again would only repeat the
  // sound and the sprite change.
  if (WaterPlaying) return;
  PlayWaterSound();
  SetSprite(LadderWaterButton, LadderWaterButtonPressed);
  SetActive(WaterParticles, true);
}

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
  // Body at which the hose should end while the remote truck is used.
  fr::RigidBody* pipePoint = RCTruckPipePoint.Get();
  // The range check covers an empty list, where index 0 would already be out of range.
  if (ConnectionIndex >= 0 && static_cast<size_t>(ConnectionIndex) < ConnectionPoints.size())
    SetRopeConnectionBody(ConnectionPoints[static_cast<size_t>(ConnectionIndex)].Get(), pipePoint);
  // After AssignAdOns a two-way first connection already has index 0, so this repeats the step
  // above. It makes a difference when ConnectionIndex, a registered field, was set to another
  // entry.
  if (FirstConnectionIsTwoWay()) SetRopeConnectionBody(ConnectionPoints.front().Get(), pipePoint);
  // 6.
  SetVehicleKinematic(true);
  // Shown only after it has been placed and the hose attached, so it does not appear at its old
  // position.
  SetActive(RCTruck, true);
  SetActive(RCTruckControls, true);
  // 7. With a route the player first drives there; its destination shows the controls.
  if (RCTruckNavigator) {
    SetActive(RCTruckControls, false);
  } else {
    // Without a route the player starts at the fire, so the fire display is shown at once.
    SetActive(FireHealthBG, true);
    ShowSlider(FireSlider, true);
  }
  // 8. Hidden with the level.
  if (RCTruck)
    if (fr::GameObject* level = LevelChild(Constants::CurrentLevel))
      RCTruck->transform().SetParent(&level->transform(), true);
  // 9.
  WaterPlaying = false;
  // Silences the fire truck and hides its siren button, since the player now controls the other
  // vehicle.
  SirenButtonHandler(false);
  RCTruckControlsUsed = true;
}

void GameManager::SprayRCTruckWater() {
  // Shares WaterPlaying and the water sound with the ladder cannon. The role changes reset the
  // flag, so that the first press in a new role starts the water instead of stopping it.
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
  // Makes a second exit call, or one outside this role, leave the cameras, the siren and the mini
  // map alone.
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
  // Ends the kinematic hold set on entry, so the fire truck can be driven again.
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
    // Called through the registry by name. A vehicle without the focus component skips this
    // quietly, while a failed call is logged and the exit carries on.
    if (!fr::TypeRegistry::Get().CallOp(*focus, "AdjustCamera", fr::Value(), error))
      fr::Log::Error("GameManager: AdjustCamera on " + focus->gameObject().name + ": " + error);
  }
  // 7.
  SirenButtonHandler(true);
  // The sound was stopped above with its flag left set; this call stops it again and clears the
  // flag as well.
  StopSound(&SoundManager::WaterSound, &SoundManager::IsWaterSoundPlaying);
  RCTruckControlsUsed = false;
}

// ---------------------------------------------------------------- ambulance

void GameManager::EnableAmbulanceControls(fr::Ref<fr::GameObject> spawnPoint) {
  SetMiniMapPlayer(Ambulance.Get());
  // The fire truck is hidden, not destroyed; DisableAmbulanceControls places it again and shows
  // it.
  SetActive(SelectedCharacter, false);
  ShowVehicleCamera(true);
  PlaceAt(Ambulance.Get(), spawnPoint.Get());
  ShowBriefingOrFade(AmbulanceEnableInstruction);
  // Activated after PlaceAt, so it first appears at the spawn point.
  SetActive(Ambulance, true);
  SetActive(FireHealthBG, false);
  ShowSlider(FireSlider, false);
  // Set last, once the ambulance is in place and active.
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(Ambulance.Get());
}

// Reverses EnableAmbulanceControls and opens the next goal. There is no "used" flag as in the
// other roles, so every call runs all the steps.
void GameManager::DisableAmbulanceControls(fr::Ref<fr::GameObject> truckSpawnPoint,
                                           fr::Ref<fr::GameObject> finalDestination) {
  SetMiniMapPlayer(SelectedCharacter.Get());
  SetActive(Ambulance, false);
  // Moved while still hidden, then shown, so the truck does not flash up where it was left.
  PlaceAt(SelectedCharacter.Get(), truckSpawnPoint.Get());
  SetActive(SelectedCharacter, true);
  // The vehicle camera follows the fire truck again.
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(SelectedCharacter.Get());
  // Brings up the destination the player has to reach next with the fire truck.
  SetActive(finalDestination, true);
  ShowBriefingOrFade(AmbulanceDisableInstruction);
}

// ---------------------------------------------------------------- drone

namespace {

// Sets the enabled flag of the drone spray volume (the collider on the spray's object).
void SetDroneSprayVolume(const GameManager& gm, bool enabled) {
  // Both the spray and a collider on its object are optional; if either is missing, nothing is
  // switched.
  if (gm.DroneSprayParticles)
    if (auto* volume = gm.DroneSprayParticles->gameObject().GetComponent<fr::Collider>()) volume->SetEnabled(enabled);
}

// The spray's off steps: sound, volume, particles and the hit effect.
void StopDroneSpray(GameManager& gm) {
  // SprayPlaying is not touched here; both callers set it to false before they call.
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
  // Has to follow the resolver installation above, because the camera looks for its drone at this
  // moment.
  SetActive(DroneCamera, true);
  SetActive(DroneCanvas, true);
  // Starting from false makes the first press of SprayDroneExtinguisher start the spray.
  SprayPlaying = false;
  ReleaseCursor();
  // 3.
  ShowBriefingOrFade(DroneInstruction);
  // 4.
  SetVehicleKinematic(true);
  if (DroneCamera && dronePoint) {
    // Only the heading of the point is used; its tilt would tip the view.
    const float yaw = YawOf(*dronePoint);
    // A free-look rig keeps its own look angle, so the heading is handed to the rig and the
    // transform is left alone.
    if (auto* rig = DroneCamera->GetComponentInChildren<fr::FreeLookCamera>(true)) {
      rig->SetLookAngle(yaw);
    } else {
      // Without a rig only the y angle is replaced: local angles of (10, 0, 0) and a heading of 90
      // give (10, 90, 0).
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
    // Stops the flight after the move; a drone without a DroneController is still placed.
    if (auto* flight = Drone->GetComponent<fr::DroneController>()) flight->Stop();
  }
  SetActive(Drone, true);
  // DisableDrone returns at once unless this is set.
  DroneUsed = true;
  SirenButtonHandler(false);
  // 7.
  if (VictoryParticles && Drone) {
    fr::Transform& fx = VictoryParticles->transform();
    // From now on the victory effect moves with the drone. False asks for no world pose to be
    // kept, and the next two lines set the local one.
    fx.SetParent(&Drone->transform(), false);
    // One unit along the drone's own up axis: for an unrotated, unscaled drone at (5, 3, 0) the
    // effect sits at (5, 4, 0).
    fx.SetLocalPosition({0.0f, 1.0f, 0.0f});
    // The glm constructor takes w first, so these values are the identity rotation.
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
  // The spray volume is enabled only together with the particles, and StopDroneSpray switches both
  // off.
  SetDroneSprayVolume(*this, true);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayExtinguisherSound();
}

void GameManager::DisableDrone() {
  // An exit call outside the drone role would otherwise restart the siren and change the canvases.
  if (!DroneUsed) return;
  // A spray still running stops with the drone (its sound would otherwise loop on).
  if (SprayPlaying) {
    // Cleared before the off steps, since StopDroneSpray leaves this flag to its caller.
    SprayPlaying = false;
    StopDroneSpray(*this);
  }
  // 1.
  if (ShowMiniMap(true)) SetMiniMapPlayer(SelectedCharacter.Get());
  // 2.
  SetVehicleKinematic(false);
  SetActive(FireHealthBG, false);
  // A missing slider is reported, but the rest of the exit still runs so that the player gets the
  // truck back.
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
  // Cleared last, which makes a repeated call return at the guard.
  DroneUsed = false;
}

// ---------------------------------------------------------------- field table

void GameManager::RegisterCrewVehicleMembers(fr::ComponentTypeBuilder<GameManager>& type) {
  RegisterGameManagerVehicleFields(type);
}

// Adds to a builder supplied by the caller, so registering the type and avoiding a second
// registration are the caller's job.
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

  // The resolver also serves the robot mission, which has no need of EnableDrone, so it is
  // installed with the fields as well.
  InstallDroneCameraTarget();
}

}  // namespace game
