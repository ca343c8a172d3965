#pragma once
// GameManager: the controller of a fire mission scene ("Gameplay1", "Gameplay2", "SurpriseLevel").
// It starts the mission, spawns the player's vehicle, hands control from one crew role to the next,
// ends the mission once with success or failure, pays the coin reward, unlocks the next level and
// leads the player out of the scene. Its operations are bound by name in the scene (buttons,
// trigger and animation events) through the field tables.
//
// The class spans several files by concern:
//   GameManager.cpp             mission start, vehicle spawn, end of the intro
//   GameManagerDrive.cpp        drive phase, on-road route, siren, horn, camera switch
//   GameManagerRoles.cpp        panels, briefing and fade that end every role switch
//   GameManagerOnFoot.cpp       fire fighter with extinguisher, axe and hose
//   GameManagerLadder.cpp       truck attachments, ladder and water cannon
//   GameManagerRemoteTruck.cpp  remote-controlled truck, ambulance
//   GameManagerDrone.cpp        drone
//   GameManagerEnd.cpp          level complete, game over, unlock of the next level
//   GameManagerRewards.cpp      rewards, double reward, rate-us step, next scene
//   GameManagerMenus.cpp        pause, leave and restart, mode poster, surprise level
//   GameManagerHelpers.cpp      shared helpers
//   GameManagerTypes.cpp        field-table registration
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/data/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/MissionController.h"
#include "game/missions/MissionPhase.h"
#include "game/missions/RoleState.h"
#include "game/missions/fire/CrewRole.h"
#include "game/guidance/CutSceneHost.h"
#include "game/missions/fire/LevelHolder.h"
#include "game/world/TruckAttachments.h"

namespace fr {
class RigidBody;
class VehicleController;
class VehicleCamera;
class Animator;
}  // namespace fr

namespace game {

class GameManager : public fr::Component, public MissionController, public CutSceneHost {
 public:
  // Runs before the components whose first frame reaches GameManager::Instance (spawn point,
  // navigation target).
  static constexpr int ExecutionOrder = -100;

  // ---- Statics ----

  // The controller of the current scene; set in its first frame, cleared when it is destroyed
  // while it is still this one.
  static inline fr::Ref<GameManager> Instance;
  // Final target of the on-road route, registered by the level's navigation target object.
  static inline fr::Ref<fr::GameObject> NavigationTarget;

  // ---- Designer-set references of the mission flow ----

  // Level holder of the scene (a LevelManager component on it); one child per level.
  fr::Ref<fr::GameObject> LevelManagerObject;
  // Holder whose children are the selectable fire trucks, in vehicle-index order.
  fr::Ref<fr::GameObject> CharacterHolder;
  // Vehicle used instead of a truck when the spawn point asks for the sports car.
  fr::Ref<fr::GameObject> SportsCar;
  // Assigned at spawn: the player's vehicle in this mission.
  fr::Ref<fr::GameObject> SelectedCharacter;
  // The vehicle camera (a VehicleCamera component on it).
  fr::Ref<fr::GameObject> RCCCamera;
  // The minimap; showing or hiding it means its parent object. Its player is the field "Player".
  fr::Ref<fr::GameObject> MiniMap;
  // The in-mission HUD root.
  fr::Ref<fr::GameObject> GamePlay;
  // The vehicle controller's control canvas (drive buttons).
  fr::Ref<fr::GameObject> RCCCanvas;
  // Control canvas of the on-foot roles.
  fr::Ref<fr::GameObject> FPSCanvas;
  // Ladder and water-cannon control canvas.
  fr::Ref<fr::GameObject> LadderCanvas;
  // Briefing panel with an instruction text and a start button.
  fr::Ref<fr::GameObject> InstructionsPanel;
  // Text of the briefing panel.
  fr::Ref<fr::Text> InstructionText;
  // Start button of the briefing panel; role switches add follow-up listeners to its onClick.
  fr::Ref<fr::Button> StartGameButton;
  // Full-screen fade shown during a role switch when no briefing is shown.
  fr::Ref<fr::GameObject> FadeTransitionObject;
  // Intro cut-scene root (the cut-scene replaces it at its start).
  fr::Ref<fr::GameObject> CutSceneObject;
  // Skip button panel of the intro.
  fr::Ref<fr::GameObject> SkipCutScenePanel;
  // Objects of the fire-station intro, destroyed when the intro ends.
  std::vector<fr::Ref<fr::GameObject>> FireStationProps;
  // End-of-mission panels.
  fr::Ref<fr::GameObject> LevelCompletePanel;
  fr::Ref<fr::GameObject> LevelFailPanel;
  fr::Ref<fr::GameObject> RateUsPanel;
  fr::Ref<fr::GameObject> ModeUnLockPoster;
  // Buttons of the level-complete panel.
  fr::Ref<fr::GameObject> NextLevelButton;
  fr::Ref<fr::GameObject> MoreGamesButton;
  // Title of the level-complete panel ("LEVEL COMPLETE" or "GAME COMPLETE").
  fr::Ref<fr::Text> LevelCompleteTitle;
  // Coin reward shown on the level-complete panel.
  fr::Ref<fr::Text> RewardCoinsText;
  // Coin balance shown during cash-collecting levels.
  fr::Ref<fr::Text> CoinsText;
  // Coin counter shown only in cash-collecting surprise levels.
  fr::Ref<fr::GameObject> CoinsUIObject;
  // Moved to a collected cash pickup and played.
  fr::Ref<fr::ParticleSystem> CoinsCollectionFX;
  // Celebration effect attached to the player at level complete.
  fr::Ref<fr::GameObject> VictoryParticles;
  // Seconds of game time between the mission end and its panel.
  float PanelDelay = 2.0f;
  // Fire health display: background, extinguished share, remaining strength, hit effect.
  fr::Ref<fr::GameObject> FireHealthBG;
  fr::Ref<fr::Slider> FireSlider;
  fr::Ref<fr::Image> FireHealthBar;
  fr::Ref<fr::GameObject> ExtinguishUIParticles;
  // Route drawer of the ambulance (its field "target" is aimed at NavigationTarget).
  fr::Ref<fr::GameObject> AmbulanceNavigator;

  // ---- Run-time state of the mission flow ----

  // The mission-start analytics event was sent (false again at every start).
  bool StartEventCalled = false;
  // Multiplier shown after the next double-reward payment.
  int CoinsMuliplier = 2;
  // Invoked (then cleared) at the end of the next fade transition.
  std::function<void()> FadeAction;
  // The spawn point that placed the vehicle (it draws the on-road route); empty before a spawn.
  fr::Ref<fr::GameObject> SpawnPoint;

  // ---- Designer-set fields of the on-foot roles ----

  // The on-foot player object (first-person controller with its rigid body).
  fr::Ref<fr::GameObject> FPSPlayer;
  // The fire fighter character model, with its animator.
  fr::Ref<fr::GameObject> FPSPlayerCharacter;
  // Which object is placed at a role's start point: FPSPlayer when set, else FPSPlayerCharacter.
  bool RotateFPSPlayer = false;
  // Camera rig of the on-foot roles (a FreeLookCamera on it or below); its look and tilt angles
  // are set at role start.
  fr::Ref<fr::GameObject> FireFighterCamera;
  // On-screen joystick and sprint button of the fire fighter.
  fr::Ref<fr::GameObject> CharacterJoystick;
  fr::Ref<fr::GameObject> CharacterSprintButton;
  // Route from the fire fighter to the current destination.
  fr::Ref<fr::GameObject> FireFighterNavigator;
  // The extinguisher pickup placed near the fire.
  fr::Ref<fr::GameObject> PickUpExtinguisher;
  // The extinguisher in the fire fighter's hands.
  fr::Ref<fr::GameObject> TPSExtinguisher;
  // Extinguisher spray; a box collider on its object is the spray volume fires react to.
  fr::Ref<fr::ParticleSystem> ExtinguisherParticles;
  // The axe in the fire fighter's hands; its collider hits doors.
  fr::Ref<fr::GameObject> AxeInHand;
  // Hose nozzle held by the fire fighter; its first child rigid body is the hose end.
  fr::Ref<fr::GameObject> HosePipeFront;
  // The hose's water jet.
  fr::Ref<fr::GameObject> HoseWaterParticles;
  // Spray, hose-water and axe buttons.
  fr::Ref<fr::GameObject> SprayButton;
  fr::Ref<fr::GameObject> WaterButton;
  fr::Ref<fr::GameObject> AxeButton;
  // Pressed and released looks (sprite names) of the water buttons.
  std::string LadderWaterButtonPressed;
  std::string LadderWaterButtonUnPressed;
  // Briefing texts of the three on-foot roles.
  std::string FireFighterInstruction;
  std::string PipeFireFighterInstruction;
  std::string AxeInstruction;
  // Play the "Spray" animation when spraying starts.
  bool PlaySprayAnimation = false;

  // ---- Run-time state of the on-foot roles ----

  // Extinguisher (or drone) spraying; hose water running; an axe swing is under way.
  bool SprayPlaying = false;
  bool HoseWaterPlaying = false;
  bool IsAxePressed = false;

  // ---- Mission phase and crew role ----

  // Where the mission is in its flow; it only moves forward.
  MissionPhase Phase() const { return phase_; }
  // The active crew role and the fire fighter's tool; exactly one role is active.
  const FireCrew& Crew() const { return crew_.current(); }
  // The one path between crew roles: when `role` differs from the active role, the active role's
  // exit runs first (its effects stop and control returns to the truck); then `role` and `tool`
  // are recorded. The caller's enter steps follow.
  void SwitchRole(CrewRole role, HandTool tool = HandTool::None);

  // Read-only views of the phase and the role, in the field table under these names.
  // The drive phase was started or the mission ended: OneTimeAStart does nothing any more.
  bool isOneTimeCalled() const { return static_cast<int>(phase_) >= static_cast<int>(MissionPhase::Drive); }
  // The first LevelComplete or GameOver of this mission ran; later ones do nothing.
  bool MissionEnded() const { return IsEnded(phase_); }
  // The fire fighter on foot (extinguisher or axe) is active.
  bool FireFighterUsed() const { return Crew().role == CrewRole::FireFighter; }
  // The hose role is active.
  bool HosePipeUsed() const { return Crew().role == CrewRole::Hose; }
  // The ladder role is active.
  bool TruckControlsUsed() const { return Crew().role == CrewRole::Ladder; }
  // The remote truck role is active.
  bool RCTruckControlsUsed() const { return Crew().role == CrewRole::RemoteTruck; }
  // The drone role is active.
  bool DroneUsed() const { return Crew().role == CrewRole::Drone; }

  // ---- Hooks ----

  GameManager();
  // Mission start: camera hidden, test level applied, Instance and the fire mission controller
  // registered, time scale 1, HUD hidden, cursor released, minimap out of view, level reward
  // computed, then StartGame.
  void OnStart() override;
  // Clears Instance and the controller registration while they are still this one.
  void OnDestroy() override;

  // ---- Mission start, spawn, intro (GameManager.cpp), drive phase (GameManagerDrive.cpp),
  //      panels, briefing and fade (GameManagerRoles.cpp) ----

  // Interstitial, drive buttons released, level activated, start events sent once per start.
  void StartGame();
  // Spawns the truck at Constants::SelectedCharacter (vehicle 0 with an error when out of range).
  void SpawnCharacter(fr::Ref<fr::GameObject> location);
  // Spawns the sports car instead of a truck.
  void SpawnSportsCar(fr::Ref<fr::GameObject> location);
  // Ends the intro: controls, briefing, music, fire-station props destroyed.
  void BtnSkipCutScene() override;
  // Makes `root` the CutSceneObject that BtnSkipCutScene hides.
  void SetCutSceneObject(fr::GameObject* root) override { CutSceneObject = root; }
  // True while the mission is in its intro phase.
  bool CutScenePlaying() const override { return phase_ == MissionPhase::Intro; }
  // The MiniMap object.
  fr::GameObject* CutSceneMiniMap() const override { return MiniMap.Get(); }
  // Starts the drive phase; only the first call acts.
  void OneTimeAStart();
  // Shows the on-road route in the first five career levels when the remote switch allows it.
  void SetNavigationTarget();
  // Sets the vehicle camera's third-person distance and height.
  void AdjustCamera(float distance, float height);
  // Writes the amount into CoinsText.
  void SetCoinsText(int amount);
  // Button sound, then shows the panel.
  void ShowPanel(fr::Ref<fr::GameObject> panel);
  // Button sound, then hides the panel.
  void HidePanel(fr::Ref<fr::GameObject> panel);
  // Runs the 2 s fade transition (FadeAction runs at its end).
  void ShowTransition();
  // A role switch's ending: the briefing with `instruction` when the remote instruction switch is
  // on (or the holder is missing), else the fade transition.
  void ShowBriefingOrFade(const std::string& instruction);

  // ---- Mission end (GameManagerEnd.cpp), rewards and next level (GameManagerRewards.cpp) ----

  // Ends the mission with success; only the first LevelComplete or GameOver of a mission acts.
  void LevelComplete() override;
  // Ends the mission with failure; only the first LevelComplete or GameOver of a mission acts.
  void GameOver() override;
  // Advances the mode's unlocked-level counter (or the surprise index) and sets the panel title.
  void UnlockNextLevel();
  // Pays multiplier × the level reward into "Coins" and opens the level-complete panel.
  void GiveLevelCompleteReward(int multiplier) override;
  // Pays the extra time of a rewarded advert through the active level's timer.
  void GiveRewardTime() override;
  // Offers a rewarded advert that pays one more reward.
  void GetDoubleUpReward();
  // Pays one more reward and shows the growing multiplier.
  void DoubleReward();
  // Leaves the level-complete panel (the direct-to-gameplay branch once, else the rate-us panel).
  void ShowRateUsPanel();
  // Button sound, then NextLevel.
  void ShowSurpriseLevelScreen();
  // Chooses and loads the next scene, with the purchase offers after levels 4, 7 and 10.
  void NextLevel();

  // ---- Pause, leave, poster, surprise level (GameManagerMenus.cpp) ----

  // Pauses the level (the time scale is untouched) and shows the panel.
  void btnPause(fr::Ref<fr::GameObject> panel);
  // Resumes the level and hides the panel.
  void btnResume(fr::Ref<fr::GameObject> panel);
  void Retry();
  void ClearRecords();
  void btnMainMenu();
  void btnGarage();
  void btnMode();
  void btnModeCompleteNext();
  void MoreGames();
  void Quit();
  // Opens mode 2 from the mode-unlock poster.
  void BtnModePoster();
  // Closes the mode-unlock poster.
  void btnCloseModePoster();
  // Offers a rewarded advert that opens a surprise level.
  void GetRewardedSurpriseLevel();
  // Opens the surprise level after the rewarded advert.
  void OpenRewardedSurpriseLevel();
  // Starts a surprise level (briefing start button of the surprise scene).
  void StartSurpriseLevel();

  // ---- On-foot roles (GameManagerOnFoot.cpp) ----

  // Starts the extinguisher role at `point`, the pickup at `extinguisherPoint`.
  void EnableFireFighter(fr::Ref<fr::GameObject> point, fr::Ref<fr::GameObject> extinguisherPoint);
  // Starts the axe role at `point`.
  void EnableAxeFireFighter(fr::Ref<fr::GameObject> point);
  // Axe phase over; the fire fighter goes on with the extinguisher (the role stays active).
  void DisableAxeFighter();
  // Ends the extinguisher or axe role; nothing unless the fire fighter is active.
  void DisableFireFighter();
  // Starts the hose role at `point`.
  void EnablePipeFireFighter(fr::Ref<fr::GameObject> point);
  // Ends the hose role; nothing unless it is active.
  void DisablePipeFireFighter();
  // Toggles the extinguisher spray.
  void SprayExtinguisher();
  // Toggles the hose water.
  void SprayHoseWater();
  // Swings the axe: its collider off now and on again 0.5 s of game time after this press.
  void btnAxe();
  void EnableAxeCollider();
  void DisableAxeCollider();
  // Shows the extinguisher in hand.
  void PickTPSExtinguisher();
  // Sets the fire slider to 1 - fraction when the slider is set.
  void FillFireSlider(float fraction) override;
  // FireHealthBG, FireSlider, FireHealthBar and ExtinguishUIParticles.
  FireDisplay FireDisplayParts() const override;
  // Drone.
  fr::GameObject* MissionDrone() const override { return Drone.Get(); }

  // ---- Shared helpers (GameManagerHelpers.cpp) ----

  // Shows or hides an object when it is set.
  static void SetActive(const fr::Ref<fr::GameObject>& object, bool active);
  // The parent of the minimap (what "showing the minimap" switches), or nullptr.
  fr::GameObject* MiniMapRoot() const;
  // Shows or hides the minimap; false (after logging "Minimap Not Assigned") when it is missing.
  bool ShowMiniMap(bool show);
  // Makes `player` the minimap's player; false (after logging "Minimap Not Assigned") when missing.
  bool SetMiniMapPlayer(fr::GameObject* player);
  // The vehicle camera's chase component, or nullptr.
  fr::VehicleCamera* VehicleCam() const;
  // Shows or hides the vehicle camera object.
  void ShowVehicleCamera(bool show);
  // The truck attachments of the player's vehicle, or nullptr (the sports car has none).
  TruckAttachments* Attachments() const;
  // The rigid body of the player's vehicle, or nullptr.
  fr::RigidBody* VehicleBody() const;
  // Makes the player's vehicle kinematic or dynamic when it has a rigid body.
  void SetVehicleKinematic(bool kinematic);
  // The active level object (the level holder's child of the active level), or nullptr.
  fr::GameObject* ActiveLevelObject() const;
  // The level holder's child at `index`, or nullptr.
  fr::GameObject* LevelChild(int index) const;
  // Number of children of the level holder (0 when missing).
  int LevelCount() const;
  // The level holder on LevelManagerObject, or nullptr.
  LevelHolder* Levels() const;
  // The level holder, or nullptr after an error line that names `op`, the step that needed it.
  LevelHolder* RequireLevels(const char* op);
  // Activates or deactivates the active level's object through the level holder.
  void EnableLevel();
  void DisableLevel();
  // True in the surprise-level holder.
  bool IsSurpriseLevel() const;
  // The surprise index of the holder.
  int SurpriseIndex() const;
  // True when the holder plays its test level (editor only).
  bool IsTestLevel() const;
  // Starts (1) or stops (0) the active level's timer through the level holder.
  void SetLevelTimer(int state);
  // Plays `state` on the object's animator when it has one; false when it has none.
  static bool PlayAnimation(const fr::Ref<fr::GameObject>& object, const char* state);
  // Sets the enabled flag of the first collider on `object` (and its children).
  static void SetColliderEnabled(fr::GameObject* object, bool enabled);
  // Places `object` at `point`'s world position and rotation.
  static void PlaceAt(fr::GameObject* object, fr::GameObject* point);
  // Sends an analytics event through the ads facade (logs `missingText` when it is missing).
  void LogAnalyticsEvent(const std::string& name, const char* missingText);
  // Sends a progression event with the mission's environment and stage.
  void SendProgressionEvent(int kind);
  // Shows an interstitial through the ad-mediation wrapper, or logs its missing text.
  void ShowMediationInterstitial();
  // Plays the button sound when the sound manager exists.
  static void PlayButtonSound();
  // Stores the scene in Constants::SceneToLoad and loads "Loading".
  void LoadThroughLoading(const std::string& scene);
  // Restores Constants::SelectedCharacter from "Selected Character" (default 0).
  void RestoreSelectedCharacter();
  // Unlocks and shows the pointer cursor.
  void ReleaseCursor();
  // True when `connection` is a RopeConnection coupling a rigid body and the rope both ways.
  static bool IsTwoWayRopeConnection(fr::Component* connection);
  // Makes `body` the rigid body of `connection` (a RopeConnection); false when it is none.
  static bool SetRopeConnectionBody(fr::Component* connection, fr::RigidBody* body);

  // ---- Crew vehicles and tools (GameManagerLadder.cpp, GameManagerRemoteTruck.cpp,
  //      GameManagerDrone.cpp; siren, horn and camera switch in GameManagerDrive.cpp) ----

  // Taken from the spawned truck's TruckAdOns: its ladder camera, water-cannon jet and hose.
  fr::Ref<fr::GameObject> LadderCam;
  fr::Ref<fr::GameObject> WaterParticles;
  fr::Ref<fr::GameObject> WaterPipe;
  // All rope connections of the hose (components of the rope kit), and the index of the first
  // that couples a rigid body and the rope both ways (0 when there is none).
  std::vector<fr::Ref<fr::Component>> ConnectionPoints;
  int ConnectionIndex = 0;
  // The vehicle controller's drive buttons.
  fr::Ref<fr::GameObject> RCCControlButtons;
  // Water-cannon button.
  fr::Ref<fr::Image> LadderWaterButton;
  // Pointer hint over the ladder controls.
  fr::Ref<fr::GameObject> LadderControlsPointer;
  // The remote-controlled water truck.
  fr::Ref<fr::GameObject> RCTruck;
  // Point on the remote truck where the hose is attached.
  fr::Ref<fr::RigidBody> RCTruckPipePoint;
  // The remote truck's water controls, water jet and water button.
  fr::Ref<fr::GameObject> RCTruckControls;
  fr::Ref<fr::GameObject> RCTruckWater;
  fr::Ref<fr::Image> RCTruckWaterButton;
  // Route drawer to the remote truck's spray spot; optional.
  fr::Ref<fr::GameObject> RCTruckNavigator;
  // The ambulance.
  fr::Ref<fr::GameObject> Ambulance;
  // The drone and its control canvas.
  fr::Ref<fr::GameObject> Drone;
  fr::Ref<fr::GameObject> DroneCanvas;
  // The drone's camera rig.
  fr::Ref<fr::GameObject> DroneCamera;
  // Drone spray; a box collider on its object is the spray volume.
  fr::Ref<fr::ParticleSystem> DroneSprayParticles;
  // Siren button and its two looks (sprite names).
  fr::Ref<fr::Image> SirenButton;
  std::string SirenOnSprite;
  std::string SirenOffSprite;
  // Briefing texts.
  std::string TruckControlsInstruction;
  std::string RCTruckEnableInstruction;
  std::string AmbulanceEnableInstruction;
  std::string AmbulanceDisableInstruction;
  std::string DroneInstruction;
  // Water cannon or remote-truck water running (one shared flag); siren on.
  bool WaterPlaying = false;
  bool SirenPlaying = false;
  // The start button's listener that shows the ladder canvas while the ladder role is on (0: none).
  fr::ListenerToken LadderCanvasListener = 0;

  // Takes the truck's attachments.
  void AssignAdOns();
  // Toggles the siren.
  void PlaySiren();
  // Shows the siren button exactly when `enable` and switches the siren on or off.
  void SirenButtonHandler(bool enable);
  // Horn on or off.
  void PlayHorn(bool play);
  // Switches between the vehicle camera and the ladder camera.
  void btnChangeCamera();
  // Hides the vehicle camera.
  void SetLadderViewCam(fr::Ref<fr::GameObject> point);
  // Starts the ladder role.
  void EnableLadderConrols();
  // Shows the ladder canvas.
  void EnableLadderCanvas();
  // Ends the ladder role; nothing unless it is active.
  void DisableLadderConrols();
  // Toggles the water cannon.
  void SprayWater();
  // Starts the water cannon unless it runs.
  void SprayWaterPressed();
  // Starts the remote truck role at `spawnPoint`.
  void EnableRCTruckControls(fr::Ref<fr::GameObject> spawnPoint);
  // Toggles the remote truck's water.
  void SprayRCTruckWater();
  // Ends the remote truck role; nothing unless it is active.
  void DisableRCTruckControls();
  // Starts the ambulance role at `spawnPoint`.
  void EnableAmbulanceControls(fr::Ref<fr::GameObject> spawnPoint);
  // Ends the ambulance role: the truck back at `truckSpawnPoint`, `finalDestination` activated.
  void DisableAmbulanceControls(fr::Ref<fr::GameObject> truckSpawnPoint, fr::Ref<fr::GameObject> finalDestination);
  // Starts the drone role at `dronePoint`.
  void EnableDrone(fr::Ref<fr::GameObject> dronePoint);
  // Toggles the drone spray.
  void SprayDroneExtinguisher();
  // Ends the drone role; nothing unless it is active.
  void DisableDrone();
  // Makes the world's drone cameras follow the running mission's drone (the robot mission's first).
  static void InstallDroneCameraTarget(fr::World& world);

 private:
  // Makes level selection open the saved mode directly (LevelSelection::IsModeSelected).
  void SetLevelSelectionModeFlag();
  fr::Sequence GameOverWait();
  fr::Sequence AxeColliderReenable();
  // Moves the mission to `phase`; false (nothing changes) when it may not go there.
  bool EnterPhase(MissionPhase phase);
  // The exit steps of `role` (nothing for the truck and the ambulance); SwitchRole runs them.
  void LeaveRole(CrewRole role);
  void LeaveFireFighter();
  void LeavePipeFireFighter();
  void LeaveLadder();
  void LeaveRCTruck();
  void LeaveDrone();
  // Stops the active role's effects at level complete; the ladder role ends with them.
  void StopActiveRoleEffects();
  // Attaches VictoryParticles to the active role and moves the role under the level; the drone
  // role ends here.
  void AttachVictoryToActiveRole();
  // Common body of the two vehicle spawns.
  bool PlaceVehicle(fr::GameObject* vehicle, fr::GameObject* location);
  // The animator the spray toggle uses: FPSPlayer's if it has one, else FPSPlayerCharacter's.
  fr::Animator* SprayAnimator() const;
  // Sets the spray volume collider of the extinguisher on or off.
  void SetSprayVolume(bool enabled);
  // The first rope connection of the hose couples a rigid body and the rope both ways.
  bool FirstConnectionIsTwoWay() const;

  RoleState<FireCrew> crew_;
  MissionPhase phase_ = MissionPhase::Intro;
};

}  // namespace game
