#pragma once
// RoboModeManager: the controller of a robot mission scene ("Gameplay3"). It starts the mission,
// spawns the player's vehicle, turns the vehicle into the walking robot and back at parking points,
// hands over the crew tools, keeps the robot's health, ends the mission once with success or
// failure, pays the reward, unlocks the next robot level and leads the player out of the scene.
// Its operations are bound by name in the scene (buttons, trigger and animation events).
//
// The class spans several files by concern:
//   RoboModeManager.cpp        mission start, end of the intro, drive phase, route, health
//   RoboModeManagerForms.cpp   vehicle spawn, the switch buttons and the hand-over to each form
//   RoboModeManagerTools.cpp   extinguisher, ladder, hose, water truck water, drone, ambulance,
//                              siren and horn, the refugee pick-up, the vehicle gun
//   RoboModeManagerEnd.cpp     level complete, game over, rewards, next level
//   RoboModeManagerMenus.cpp   pause, leave and restart, panels, briefing and fade, surprise level
//   RoboModeManagerHelpers.cpp shared helpers
#include <functional>
#include <string>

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
#include "game/core/RobotCombat.h"
#include "game/core/RobotMission.h"
#include "game/guidance/CutSceneHost.h"
#include "game/missions/MissionPhase.h"
#include "game/missions/RoleState.h"
#include "game/missions/fire/LevelHolder.h"
#include "game/missions/robo/RoboActions.h"
#include "game/missions/robo/RoboCrew.h"
#include "game/world/TruckAttachments.h"

namespace fr {
class Animator;
class RigidBody;
class VehicleCamera;
}  // namespace fr

namespace game {

class HapticPulse;

class RoboModeManager : public fr::Component,
                        public MissionController,
                        public CutSceneHost,
                        public RobotMission,
                        public RobotCombat {
 public:
  // Runs before the components whose first frame reaches RoboModeManager::Instance (spawner,
  // navigation target, parking points).
  static constexpr int ExecutionOrder = -100;

  // ---- Statics ----

  // The controller of the current scene; set in its first frame, missing once it is destroyed.
  static inline fr::Ref<RoboModeManager> Instance;
  // The form change or action chosen by the last parking point.
  static inline RoboActions CurrentTransformAction = RoboActions::SwitchTruckToRobo;
  // The parking point where the next transformation object is placed.
  static inline fr::Ref<fr::GameObject> TransformerPoint;
  // Final objective of the level, registered by its navigation target object.
  static inline fr::Ref<fr::GameObject> NavigationTarget;

  // ---- Designer-set references of the mission flow ----

  // Level holder of the scene (a LevelManager on it); one child per level.
  fr::Ref<fr::GameObject> LevelManagerObject;
  // The vehicle camera (a VehicleCamera on it).
  fr::Ref<fr::GameObject> RCCCamera;
  // The minimap; showing or hiding it means its parent object.
  fr::Ref<fr::GameObject> MiniMap;
  // The in-mission HUD root.
  fr::Ref<fr::GameObject> GamePlay;
  // The vehicle controller's control canvas.
  fr::Ref<fr::GameObject> RCCCanvas;
  // Control canvases of the robot form, the ladder and the drone.
  fr::Ref<fr::GameObject> FireFighterCanvas;
  fr::Ref<fr::GameObject> LadderCanvas;
  fr::Ref<fr::GameObject> DroneCanvas;
  // Briefing panel, its text and its start button.
  fr::Ref<fr::GameObject> InstructionsPanel;
  fr::Ref<fr::Text> InstructionText;
  fr::Ref<fr::Button> StartGameButton;
  // Full-screen fade used when no briefing is shown.
  fr::Ref<fr::GameObject> FadeTransitionObject;
  // Intro cut-scene root (the cut-scene replaces it at its start) and the skip button's panel.
  fr::Ref<fr::GameObject> CutSceneObject;
  fr::Ref<fr::GameObject> SkipCutScenePanel;
  // End-of-mission panels and the level-complete panel's buttons, title and reward text.
  fr::Ref<fr::GameObject> LevelCompletePanel;
  fr::Ref<fr::GameObject> LevelFailPanel;
  fr::Ref<fr::GameObject> RateUsPanel;
  fr::Ref<fr::GameObject> NextLevelButton;
  fr::Ref<fr::GameObject> MoreGamesButton;
  fr::Ref<fr::Text> LevelCompleteTitle;
  fr::Ref<fr::Text> RewardCoinsText;
  // Celebration effect; it follows the active form and is shown at level complete.
  fr::Ref<fr::GameObject> VictoryParticles;
  // Seconds of game time between the mission end and its panel.
  float PanelDelay = 2.0f;
  // The robot's health bar: its fill image and the bar object.
  fr::Ref<fr::Image> HealthFG;
  fr::Ref<fr::GameObject> HealthBG;
  // Current health; the designer-set value is the starting health.
  int HealthAmount = 100;
  // Fire display.
  fr::Ref<fr::GameObject> FireHealthBG;
  fr::Ref<fr::Slider> FireSlider;
  fr::Ref<fr::Image> FireHealthBar;
  fr::Ref<fr::GameObject> ExtinguishUIParticles;
  // Plays a short vibration (enemy destroyed, robot hit).
  fr::Ref<HapticPulse> HapticSource;

  // ---- Designer-set references of the forms ----

  // Holder whose children are the selectable fire trucks, in vehicle-index order.
  fr::Ref<fr::GameObject> CharacterHolder;
  // Set at spawn: the player's vehicle (truck or sports car).
  fr::Ref<fr::GameObject> SelectedCharacter;
  // The sports car and its route drawer (used when the vehicle has no truck add-ons).
  fr::Ref<fr::GameObject> SportsCar;
  fr::Ref<fr::GameObject> SportsCarNavigator;
  // The robot, its free-look camera and its control canvas.
  fr::Ref<fr::GameObject> FireFighterPlayer;
  fr::Ref<fr::GameObject> FireFighterCamera;
  // Aiming mark shown while enemies are active.
  fr::Ref<fr::GameObject> Crosshair;
  // The remote-controlled water truck and its control canvas.
  fr::Ref<fr::GameObject> RCTruck;
  fr::Ref<fr::GameObject> RCTruckControls;
  // The four switch buttons.
  fr::Ref<fr::GameObject> TransformToRoboButton;
  fr::Ref<fr::GameObject> TransformToRCTruckButton;
  fr::Ref<fr::GameObject> TransformToFireTruckButton;
  fr::Ref<fr::GameObject> TransformToSportsCarButton;
  // Transformation objects: vehicle to robot, robot to vehicle.
  fr::Ref<fr::GameObject> FireTruckToRoboAnimator;
  fr::Ref<fr::GameObject> RCTruckToRoboAnimator;
  fr::Ref<fr::GameObject> SportsCarToRoboAnimator;
  fr::Ref<fr::GameObject> RoboToRCTruckAnimator;
  fr::Ref<fr::GameObject> RoboToFireTruckAnimator;
  fr::Ref<fr::GameObject> RoboToSportsCarAnimator;
  // Briefing texts of the forms.
  std::string RCTruckEnableInstruction;
  std::string FireFighterInstruction;

  // ---- Designer-set references of the crew tools ----

  // The robot's weapon button and the extinguisher button.
  fr::Ref<fr::GameObject> FireButton;
  fr::Ref<fr::GameObject> SprayButton;
  // The robot's extinguisher spray; a box collider on its object is on only while spraying.
  fr::Ref<fr::ParticleSystem> ExtinguisherParticles;
  // Play the robot's "Spray" animation when spraying starts.
  bool PlaySprayAnimation = false;
  // Hose water effect.
  fr::Ref<fr::GameObject> HoseWaterParticles;
  // The water truck's water.
  fr::Ref<fr::ParticleSystem> RCTruckWater;
  // Drive buttons of the vehicle controller, hidden while the ladder is in use.
  fr::Ref<fr::GameObject> RCCControlButtons;
  // The spraying drone, its free-look camera and its spray.
  fr::Ref<fr::GameObject> Drone;
  fr::Ref<fr::GameObject> DroneCamera;
  fr::Ref<fr::ParticleSystem> DroneSprayParticles;
  // The ambulance.
  fr::Ref<fr::GameObject> Ambulance;
  // Siren button and its two looks (sprite names).
  fr::Ref<fr::Image> SirenButton;
  std::string SirenOnSprite;
  std::string SirenOffSprite;
  // Briefing texts of the tools.
  std::string SimpleFireFighterInstruction;
  std::string TruckControlsInstruction;
  std::string DroneInstruction;
  std::string AmbulanceEnableInstruction;
  std::string AmbulanceDisableInstruction;

  // ---- Designer-set references of refugees and combat ----

  // Pick button shown while the robot stands at a refugee.
  fr::Ref<fr::GameObject> PickButton;
  // Transform on the robot that carries the person, and the carry position.
  fr::Ref<fr::GameObject> RefugeeParent;
  fr::Ref<fr::GameObject> RefugeePoint;
  // Briefing shown after a pick-up.
  std::string RefugeeInstruction;
  // The vehicle gun's shoot button and the gun.
  fr::Ref<fr::GameObject> SportsCarShootButton;
  fr::Ref<fr::GameObject> SportsCarGun;

  // ---- Run-time state ----

  // The mission-start analytics events were sent (false again at every start).
  bool StartEventCalled = false;
  // Health that counts as a full bar; set from HealthAmount by every StartGame.
  int TotalHealth = 0;
  // Copy of the unlocked robot-level counter read at level complete.
  int UnlockedLevels = 0;
  // Toggle states of the sprays and the siren. SprayPlaying is shared by the robot's
  // extinguisher and the drone spray; WaterPlaying by the ladder water and the water truck's.
  bool SprayPlaying = false;
  bool WaterPlaying = false;
  bool HoseWaterPlaying = false;
  bool SirenPlaying = false;
  // The vehicle gun was armed once.
  bool HandleCalled = false;
  // The fire button is held.
  bool IsFirePressed = false;
  // Taken from the truck's add-ons at spawn: its ladder view camera and water monitor.
  fr::Ref<fr::GameObject> LadderCam;
  fr::Ref<fr::GameObject> WaterParticles;
  // Invoked (then cleared) at the end of the next fade.
  std::function<void()> FadeAction;

  // ---- Phase, form and tool ----

  // Where the mission is in its flow; it only moves forward.
  MissionPhase Phase() const { return phase_; }
  // The form the player is in.
  RoboForm Form() const { return form_.current(); }
  // The crew tool in use.
  RoboTool Tool() const { return tool_.current(); }
  // Read-only views, in the field table under these names.
  // The drive phase was started (or the mission ended): OneTimeAtStart does nothing any more.
  bool isOneTimeCalled() const { return static_cast<int>(phase_) >= static_cast<int>(MissionPhase::Drive); }
  // The first LevelComplete or GameOver of this mission ran.
  bool MissionEnded() const { return IsEnded(phase_); }
  // The robot's extinguisher is the tool in use.
  bool FireFighterUsed() const { return Tool() == RoboTool::Extinguisher; }
  // The truck's ladder is the tool in use.
  bool TruckControlsUsed() const { return Tool() == RoboTool::Ladder; }
  // The drone is the tool in use.
  bool DroneUsed() const { return Tool() == RoboTool::Drone; }

  // ---- Hooks ----

  RoboModeManager();
  // Mission start: test level applied, Instance and the robot mission controller registered, time
  // scale 1, HUD hidden, cursor released, StartGame, level reward, minimap out of view.
  void OnStart() override;
  // Clears Instance and the registration while they are still this one.
  void OnDestroy() override;

  // ---- Mission start, intro, drive phase, health (RoboModeManager.cpp) ----

  // Briefing hidden, level activated, start events sent once per start, full-health mark reset.
  void StartGame();
  // Ends the intro: HUD, controls, minimap and vehicle camera shown, route set, briefing up,
  // enemies hidden. Only the first call acts.
  void BtnSkipCutScene() override;
  // Makes `root` the CutSceneObject that BtnSkipCutScene hides.
  void SetCutSceneObject(fr::GameObject* root) override { CutSceneObject = root; }
  // True while the mission is in its intro phase.
  bool CutScenePlaying() const override { return phase_ == MissionPhase::Intro; }
  // The MiniMap object.
  fr::GameObject* CutSceneMiniMap() const override { return MiniMap.Get(); }
  // Starts the drive phase (siren, level timer, minimap in view); only the first call acts.
  void OneTimeAtStart();
  // Points the vehicle's route drawer and SportsCarNavigator at NavigationTarget.
  void SetNavigationTarget();
  // Makes `target` the NavigationTarget; after the intro the route drawers follow it at once.
  void RegisterNavigationTarget(fr::GameObject* target);
  // Sets the vehicle camera's third-person distance and height.
  void AdjustCamera(float distance, float height);
  // Shows or hides the health bar; its fill goes to 1 either way (HealthAmount is untouched).
  void HandleHealthPanel(bool status);
  // Lowers HealthAmount; below 0 the bar empties, the robot (when shown) plays "Death" and the
  // mission fails. Health 0 still lives.
  void PlayerDamage(int amount) override;
  // Plays the haptic pulse when HapticSource is set.
  void PlayHapticPulse() override;
  // IsFirePressed.
  bool FirePressed() const override { return IsFirePressed; }
  // ShowBriefingOrFade.
  void ShowInstruction(const std::string& instruction) override { ShowBriefingOrFade(instruction); }
  // SprayButton, PickButton and FireFighterPlayer.
  fr::GameObject* SprayButtonObject() const override { return SprayButton.Get(); }
  fr::GameObject* PickButtonObject() const override { return PickButton.Get(); }
  fr::GameObject* RobotObject() const override { return FireFighterPlayer.Get(); }
  // SprayPlaying.
  bool ExtinguisherSprayPlaying() const override { return SprayPlaying; }

  // ---- Forms (RoboModeManagerForms.cpp) ----

  // Spawns the garage truck at the location.
  void SpawnCharacter(fr::Ref<fr::GameObject> location);
  // Spawns the sports car at the location.
  void SpawnSportsCar(fr::Ref<fr::GameObject> location);
  // Takes the truck add-ons' ladder camera and water monitor.
  void AssignAdOns();
  // Vehicle to robot: hides the vehicle and plays the transformation object of
  // CurrentTransformAction at TransformerPoint (nothing more for a non-robot action).
  void SwitchToRobo();
  // Robot to water truck, fire truck or sports car: hides the robot and plays the matching
  // transformation object at TransformerPoint.
  void SwitchToRCTruck();
  void SwitchToFireTruck();
  void SwitchToSportsCar();
  // Shows the robot at `point`, with enemies (or the extinguisher) and a full health bar.
  void EnableFireFighter(fr::Ref<fr::GameObject> point);
  // Hands control back to the vehicle, shown again on TransformerPoint's park spot.
  void DisableFireFighter();
  // Gives the player the sports car at TransformerPoint after a robot-to-sports-car change.
  void EnableSportsCarControls();
  // Hands control to the water truck at `point`.
  void EnableRCTruckControls(fr::Ref<fr::GameObject> point);
  // Takes control back from the water truck.
  void DisableRCTruckControls();

  // ---- Crew tools (RoboModeManagerTools.cpp) ----

  void EnableSimpleFireFighter() override;
  void DisableSimpleFireFighter();
  // Toggles the robot's extinguisher (shared SprayPlaying flag).
  void SprayExtinguisher() override;
  void EnableLadderConrols();
  void EnableLadderCanvas();
  // Puts the ladder away; nothing unless it is in use.
  void DisableLadderConrols();
  // Toggles the ladder's water monitor (shared WaterPlaying flag).
  void SprayWater();
  // Toggles the hose water.
  void SprayHoseWater();
  // Toggles the water truck's water (shared WaterPlaying flag).
  void SprayRCTruckWater();
  // Takes the drone at `point`.
  void EnableDrone(fr::Ref<fr::GameObject> point);
  // Puts the drone away; nothing unless it is in use.
  void DisableDrone();
  // Toggles the drone spray (shared SprayPlaying flag).
  void SprayDroneExtinguisher();
  // Hands the ambulance over to the player.
  void EnableAmbulanceControls() override;
  // Takes the ambulance back: the vehicle at `truckPoint`, `finalDestination` activated.
  void DisableAmbulanceControls(fr::Ref<fr::GameObject> truckPoint, fr::Ref<fr::GameObject> finalDestination);
  // The mission's ambulance.
  fr::GameObject* MissionAmbulance() const override { return Ambulance.Get(); }
  // Toggles the siren (nothing for a vehicle without truck add-ons).
  void PlaySiren();
  // Sets the siren on or off and shows or hides its button.
  void SirenButtonHandler(bool enable);
  // Starts or stops the horn.
  void PlayHorn(bool canPlay);
  // Picks up the active refugee; nothing when there is none.
  void PickRefugee();
  // Sets IsFirePressed.
  void FireButtonPressed(bool status);
  // Arms the vehicle gun at `point`; only the first call acts.
  void HandleCarShooting(bool status, fr::Ref<fr::GameObject> point);

  // ---- Mission end and rewards (RoboModeManagerEnd.cpp) ----

  // Ends the mission with success; only the first LevelComplete or GameOver acts.
  void LevelComplete() override;
  // Ends the mission with failure; only the first LevelComplete or GameOver acts.
  void GameOver() override;
  // Advances "Mode3Levels" when this level was the last unlocked one; sets the panel title.
  void UnlockNextLevel();
  // Adds multiplier × the level reward to "Coins", shows it and opens the level-complete panel.
  void GiveLevelCompleteReward(int multiplier) override;
  // Robot levels have no level timer to extend: logs and does nothing.
  void GiveRewardTime() override;
  // Offers a rewarded advert that pays one more reward.
  void GetDoubleUpReward();
  // Pays one more reward; the text shows 2 × the reward.
  void DoubleReward();
  // Leaves the level-complete panel for the rate-us panel.
  void ShowRateUsPanel();
  // Button sound, then NextLevel.
  void ShowSurpriseLevelScreen();
  // Reloads the scene for the next level, or goes to level selection after the last one.
  void NextLevel();
  // Sets the fire slider to 1 − fraction when the slider is set.
  void FillFireSlider(float fraction) override;
  // FireHealthBG, FireSlider, FireHealthBar and ExtinguishUIParticles.
  FireDisplay FireDisplayParts() const override;
  // The mission's drone.
  fr::GameObject* MissionDrone() const override { return Drone.Get(); }
  // Restores Constants::SelectedCharacter from "Selected Character" (default 0).
  void ReAssignPurchasedCharacter();

  // ---- Pause, leave, panels, briefing, surprise level (RoboModeManagerMenus.cpp) ----

  void btnPause(fr::Ref<fr::GameObject> panel);
  void btnResume(fr::Ref<fr::GameObject> panel);
  void Retry();
  void btnMainMenu();
  void btnGarage();
  void btnMode();
  void MoreGames();
  // Button sound, then shows or hides the panel.
  void ShowPanel(fr::Ref<fr::GameObject> panel);
  void HidePanel(fr::Ref<fr::GameObject> panel);
  // Runs the 2 s fade (FadeAction runs at its end).
  void ShowTransition();
  // A change of control's ending: the briefing with `instruction` when the remote instruction
  // switch is on (or its holder is missing), else the fade.
  void ShowBriefingOrFade(const std::string& instruction);
  // Offers a rewarded advert that opens the surprise level.
  void GetRewardedSurpriseLevel();
  // Opens the surprise level after the rewarded advert.
  void OpenRewardedSurpriseLevel();

  // ---- Helpers (RoboModeManagerHelpers.cpp) ----

  // Shows or hides an object when it is set.
  static void SetActive(const fr::Ref<fr::GameObject>& object, bool active);
  // Shows or hides the minimap (logs "Minimap Not Assigned" when missing).
  bool ShowMiniMap(bool show);
  // Makes `player` the minimap's player (logs "Minimap Not Assigned" when missing).
  bool SetMiniMapPlayer(fr::GameObject* player);
  // The vehicle camera's chase component, or nullptr.
  fr::VehicleCamera* VehicleCam() const;
  // Shows or hides the vehicle camera object.
  void ShowVehicleCamera(bool show);
  // Makes `target` the vehicle camera's target.
  void SetVehicleCameraTarget(fr::GameObject* target);
  // The truck add-ons of the player's vehicle, or nullptr (the sports car has none).
  TruckAttachments* Attachments() const;
  // Makes the player's vehicle kinematic or dynamic when it has a rigid body.
  void SetVehicleKinematic(bool kinematic);
  // Makes the object's rigid body kinematic or dynamic when it has one.
  static void SetKinematic(fr::GameObject* object, bool kinematic);
  // Hides or shows FireHealthBG and the fire slider's object together.
  void ShowFireDisplay(bool show);
  // The level holder, or nullptr after an error line naming `op`.
  LevelHolder* RequireLevels(const char* op);
  // Activates or deactivates the active level's object.
  void EnableLevel();
  void DisableLevel();
  // Starts (1) or stops (0) the level timer.
  void SetLevelTimer(int state);
  // Number of levels (children of the level holder).
  int LevelCount() const;
  // True while the holder plays its test level (editor only).
  bool IsTestLevel() const;
  // The robot's animator (on FireFighterPlayer or below it), or nullptr.
  fr::Animator* RobotAnimator() const;
  // Plays `state` on the robot's animator when it has one.
  void PlayRobotAnimation(const char* state);
  // Attaches VictoryParticles to `parent` at `local` (identity world rotation).
  void AttachVictory(fr::GameObject* parent, const glm::vec3& local);
  // Stores the scene in Constants::SceneToLoad and loads "Loading".
  void LoadThroughLoading(const std::string& scene);
  // Sends "Level_" + one-based level + suffix through the ads facade.
  void SendLevelEvent(const char* suffix);

 private:
  fr::Sequence GameOverWait();
  // Moves the mission to `phase`; false (nothing changes) when it may not go there.
  bool EnterPhase(MissionPhase phase);
  // Records the tool; a tool put away stops its running spray or water first.
  void SwitchTool(RoboTool tool);
  // The off steps of a running extinguisher or drone spray (particles, volume, sound).
  void StopSpray(const fr::Ref<fr::ParticleSystem>& spray);
  // The on steps of the extinguisher or drone spray.
  void StartSpray(const fr::Ref<fr::ParticleSystem>& spray);
  // The siren's on or off steps: button look, sound, truck lights.
  void ApplySiren(bool on);
  // Shows the vehicle camera following the transformation object that plays.
  void WatchTransformation(fr::GameObject* animator);
  // Hides the robot, its camera and its canvas.
  void HideRobot();
  // Hides the injured person of a refugee not picked up yet (it goes into the ambulance).
  void HideWaitingRefugee();
  // Hides the button and places `animator` at TransformerPoint, active: a robot-to-vehicle change.
  void PlayRoboToVehicle(const fr::Ref<fr::GameObject>& button, const fr::Ref<fr::GameObject>& animator);
  // Places `vehicle` on TransformerPoint's park spot (the point itself without one), active,
  // dynamic and followed by the vehicle camera.
  void TakeVehicleAtTransformerPoint(fr::GameObject* vehicle);

  RoleState<RoboForm> form_{RoboForm::Vehicle};
  RoleState<RoboTool> tool_{RoboTool::None};
  MissionPhase phase_ = MissionPhase::Intro;
  // The start button's listener that shows the ladder canvas while the ladder is in use (0: none).
  fr::ListenerToken ladderCanvasListener_ = 0;
};

}  // namespace game
