// Mission start, vehicle spawn and the end of the intro.
#include "game/missions/fire/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/MissionSupport.h"

namespace game {

GameManager::GameManager() = default;

// ---------------------------------------------------------------- mission start

void GameManager::OnStart() {
  // The vehicle camera stays hidden while the intro plays.
  ShowVehicleCamera(false);
  // The level holder applies its editor-only test level.
  if (LevelHolder* levels = RequireLevels("LevelsHandler")) levels->LevelsHandler();
  // This controller serves the scene, and the world's drone cameras follow its drone.
  Instance = this;
  // Instance is set before this call and before the level is activated, because level components
  // reach the controller through it.
  InstallDroneCameraTarget(world());
  MissionController::Register(MissionController::Kind::Fire, this);
  // Waits such as PanelDelay count game time, so a scale other than 1 would stretch or stall them.
  world().time().timeScale = 1.0f;
  // Every start sends its start event again and begins with the intro.
  StartEventCalled = false;
  // Assigned directly because EnterPhase can refuse a move and phases only go forward, while a
  // start has to begin at Intro.
  phase_ = MissionPhase::Intro;
  SetActive(GamePlay, false);
  SetActive(RCCCanvas, false);
  ReleaseCursor();
  // The minimap waits out of view.
  if (MiniMap)
    if (auto* rect = MiniMap->GetComponent<fr::RectTransform>()) rect->SetAnchoredPosition({-850.0f, -370.0f});
  // The level's reward.
  if (std::optional<int> reward = Constants::ComputeLevelReward(Constants::CurrentMode, Constants::CurrentLevel))
    Constants::RewardCoinsOnLevelComplete = *reward;
  // Comes last because StartGame activates the level and tests StartEventCalled, which was reset
  // above.
  StartGame();
}

void GameManager::OnDestroy() {
  // If another controller has registered since, its reference must survive the destruction of this
  // one.
  if (Instance.Get() == this) Instance.Reset();
  MissionController::Unregister(MissionController::Kind::Fire, this);
}

void GameManager::StartGame() {
  ShowMediationInterstitial();
  // All four inputs are let go, so a press left over on a button does not carry into the mission.
  if (fr::DriveButtons* buttons = fr::DriveButtons::FirstActive(world())) {
    buttons->brake.Release();
    buttons->gas.Release();
    buttons->left.Release();
    buttons->right.Release();
  }
  PlayButtonSound();
  SetActive(InstructionsPanel, false);
  EnableLevel();
  // A surprise level sends its own start event when the player starts it (StartSurpriseLevel).
  if (!StartEventCalled && !IsSurpriseLevel()) {
    // CurrentLevel counts from 0 and the mode goes in unchanged: level index 0 in mode 1 gives
    // "Level_1_Mode_1_Start".
    LogAnalyticsEvent("Level_" + std::to_string(Constants::CurrentLevel + 1) + "_Mode_" +
                          std::to_string(Constants::CurrentMode) + "_Start",
                      "MasterAdsWrapper Instance Not Initialized");
    SendProgressionEvent(static_cast<int>(fr::ProgressionAnalytics::Kind::Start));
    StartEventCalled = true;
  }
}

// ---------------------------------------------------------------- vehicle spawn

bool GameManager::PlaceVehicle(fr::GameObject* vehicle, fr::GameObject* location) {
  // Only a missing vehicle gives false. Without a location the vehicle is still recorded but stays
  // where it is, and SpawnPoint becomes empty.
  if (!vehicle) return false;
  SelectedCharacter = vehicle;
  if (location) {
    PlaceAt(vehicle, location);
    vehicle->transform().SetParent(&location->transform(), true);
  }
  SpawnPoint = location;
  return true;
}

void GameManager::SpawnCharacter(fr::Ref<fr::GameObject> location) {
  fr::GameObject* vehicle = mission::SelectedVehicle(CharacterHolder, "GameManager");
  if (!vehicle) return;
  // Records the vehicle in SelectedCharacter, the player's vehicle that the attachment and
  // kinematic helpers below work on, so it has to run before them.
  PlaceVehicle(vehicle, location.Get());

  mission::ApplyRemoteTruckSpeed(*vehicle);
  vehicle->SetActive(true);
  SetMiniMapPlayer(vehicle);
  AssignAdOns();
  if (TruckAttachments* adOns = Attachments())
    adOns->PlaySirenLights(false);
  else
    fr::Log::Error("TruckAdOns Not Found on " + vehicle->name);
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(vehicle);
  // The truck is held still through the intro; BtnSkipCutScene makes it dynamic again.
  SetVehicleKinematic(true);
}

void GameManager::SpawnSportsCar(fr::Ref<fr::GameObject> location) {
  if (!SportsCar) {
    fr::Log::Error("SportsCar Not Assigned in GameManager!!!");
    return;
  }
  fr::GameObject* vehicle = SportsCar.Get();
  PlaceVehicle(vehicle, location.Get());
  vehicle->SetActive(true);
  SetMiniMapPlayer(vehicle);
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(vehicle);
  SetVehicleKinematic(true);
  // SpawnCharacter leaves the camera hidden until BtnSkipCutScene, but the sports car's view is
  // shown at once.
  ShowVehicleCamera(true);
  // The sports car has no truck attachments, hence no siren lights for this button to switch.
  if (SirenButton) SirenButton->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- end of the intro

void GameManager::BtnSkipCutScene() {
  // Leaving Intro makes CutScenePlaying false before the camera, controls and vehicle are
  // released.
  EnterPhase(MissionPhase::Briefing);
  ShowVehicleCamera(true);
  PlayButtonSound();
  // Undoes the hold set at spawn, so from here on the vehicle responds to forces.
  SetVehicleKinematic(false);
  SetActive(GamePlay, true);
  SetActive(RCCCanvas, true);
  ShowMiniMap(true);
  // Hides whichever root is recorded now, which may be one the cut-scene handed over through
  // SetCutSceneObject.
  SetActive(CutSceneObject, false);
  SetActive(SkipCutScenePanel, false);
  ShowVehicleCamera(true);
  SetActive(InstructionsPanel, true);
  if (SoundManager* sound = SoundManager::Instance.Get())
    if (sound->CanPlayMusic && sound->BGSound && !sound->BGSound->isPlaying()) sound->BGSound->Play();
  // Empty entries in the list are skipped, so a designer may leave slots unset.
  for (const fr::Ref<fr::GameObject>& prop : FireStationProps)
    if (prop) world().Destroy(prop.Get());
  // Only x changes, from the -850 set in OnStart to 200; y stays at -370, so the map returns to
  // view sideways.
  if (MiniMap)
    if (auto* rect = MiniMap->GetComponent<fr::RectTransform>()) rect->SetAnchoredPosition({200.0f, -370.0f});
}

}  // namespace game
