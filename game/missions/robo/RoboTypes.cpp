/*
 * Builds the name tables through which scene data reaches the robot mission's classes.
 * RegisterRoboTypes is the entry point: it checks the registry, adds the enums and then the
 * component types, with the manager's long table split off into RegisterManager. Entries pair a
 * string with a C++ member, so outside data depends on the string and the member's own name may
 * differ. Fields expose data, views expose it for reading only, and operations are calls made by
 * name. Nothing here creates a component or runs mission logic.
 */
#include "game/missions/robo/RoboTypes.h"

#include "game/missions/robo/CameraHandler.h"
#include "game/missions/robo/HapticPulse.h"
#include "game/missions/robo/RoboLevelCompleter.h"
#include "game/missions/robo/RoboModeManager.h"
#include "game/missions/robo/RoboModeParkingPoint.h"
#include "game/missions/robo/RoboVehicleSpawner.h"
#include "game/missions/robo/TranformerRobos.h"

namespace game {

namespace {

// Gives the values of three enums their text names. Each enum has its own FindEnum test, keyed by
// the C++ type and not by the string, so one that is already in the registry is left as it is
// while the others are still added. The names are spelled exactly like the enumerators, and a
// value without a row here gets no name from this table.
void RegisterEnums(fr::TypeRegistry& reg) {
  // A new action needs a row here, a case in RoboModeParkingPoint::Act, where the default only
  // parks the object, and a case in TranformerRobos::ChangeController, which has no default. If it
  // folds the robot into a vehicle, it also belongs in IsRoboToVehicle, or the robot's tag is
  // refused at its point.
  if (!reg.FindEnum(typeid(RoboActions)))
    reg.RegisterEnum<RoboActions>("RoboActions", {{"SwitchTruckToRobo", RoboActions::SwitchTruckToRobo},
                                                  {"SwitchRCTruckToRobo", RoboActions::SwitchRCTruckToRobo},
                                                  {"SwitchSportsCarToRobo", RoboActions::SwitchSportsCarToRobo},
                                                  {"SwitchRoboToRCTruck", RoboActions::SwitchRoboToRCTruck},
                                                  {"SwitchRoboToFireTruck", RoboActions::SwitchRoboToFireTruck},
                                                  {"SwitchRoboToSportsCar", RoboActions::SwitchRoboToSportsCar},
                                                  {"EnableDrone", RoboActions::EnableDrone},
                                                  {"EnableCarShooting", RoboActions::EnableCarShooting}});
  // The string RoboForm is used twice in this file: here it names the enum, while in
  // RegisterManager it names the view on the manager's Form member. RoboTool is doubled in the
  // same way.
  if (!reg.FindEnum(typeid(RoboForm)))
    reg.RegisterEnum<RoboForm>("RoboForm", {{"Vehicle", RoboForm::Vehicle},
                                            {"Transforming", RoboForm::Transforming},
                                            {"Robot", RoboForm::Robot},
                                            {"RCTruck", RoboForm::RCTruck},
                                            {"Ambulance", RoboForm::Ambulance}});
  // None has a row like the real tools, so the state without a tool can be expressed by name too.
  if (!reg.FindEnum(typeid(RoboTool)))
    reg.RegisterEnum<RoboTool>("RoboTool", {{"None", RoboTool::None},
                                            {"Extinguisher", RoboTool::Extinguisher},
                                            {"Ladder", RoboTool::Ladder},
                                            {"Drone", RoboTool::Drone}});
}

// Describes the manager in three parts: fields, views and operations. The strings mostly repeat
// the member names, but the views MissionPhase, RoboForm and RoboTool stand for Phase, Form and
// Tool. When a member is renamed, keep its string, because data that refers to the old string
// would no longer match. CurrentTransformAction is static, so a pointer to member cannot name it;
// a lambda that ignores the instance reads it instead, and any manager shows the same value.
void RegisterManager(fr::TypeRegistry& reg) {
  using M = RoboModeManager;
  // The builder is kept in a local because two statements extend it: the first adds fields and
  // views, the second operations. HandleCarShooting shows the limit on arguments: it takes a flag
  // and a position, so it is absent from the table and RoboModeParkingPoint::Act calls it
  // directly, while HandleHealthPanel with its single flag is listed.
  auto type = reg.Register<M>("RoboModeManager");
  // Mission flow.
  type.Field("LevelManagerObject", &M::LevelManagerObject)
      .Field("RCCCamera", &M::RCCCamera)
      .Field("MiniMap", &M::MiniMap)
      .Field("GamePlay", &M::GamePlay)
      .Field("RCCCanvas", &M::RCCCanvas)
      .Field("FireFighterCanvas", &M::FireFighterCanvas)
      .Field("LadderCanvas", &M::LadderCanvas)
      .Field("DroneCanvas", &M::DroneCanvas)
      .Field("InstructionsPanel", &M::InstructionsPanel)
      .Field("InstructionText", &M::InstructionText)
      .Field("StartGameButton", &M::StartGameButton)
      .Field("FadeTransitionObject", &M::FadeTransitionObject)
      .Field("CutSceneObject", &M::CutSceneObject)
      .Field("SkipCutScenePanel", &M::SkipCutScenePanel)
      .Field("LevelCompletePanel", &M::LevelCompletePanel)
      .Field("LevelFailPanel", &M::LevelFailPanel)
      .Field("RateUsPanel", &M::RateUsPanel)
      .Field("NextLevelButton", &M::NextLevelButton)
      .Field("MoreGamesButton", &M::MoreGamesButton)
      .Field("LevelCompleteTitle", &M::LevelCompleteTitle)
      .Field("RewardCoinsText", &M::RewardCoinsText)
      .Field("VictoryParticles", &M::VictoryParticles)
      .Field("PanelDelay", &M::PanelDelay)
      .Field("HealthFG", &M::HealthFG)
      .Field("HealthBG", &M::HealthBG)
      .Field("HealthAmount", &M::HealthAmount)
      .Field("FireHealthBG", &M::FireHealthBG)
      .Field("FireSlider", &M::FireSlider)
      .Field("FireHealthBar", &M::FireHealthBar)
      .Field("ExtinguishUIParticles", &M::ExtinguishUIParticles)
      .Field("HapticSource", &M::HapticSource)
      // Forms.
      .Field("CharacterHolder", &M::CharacterHolder)
      .Field("SelectedCharacter", &M::SelectedCharacter)
      .Field("SportsCar", &M::SportsCar)
      .Field("SportsCarNavigator", &M::SportsCarNavigator)
      .Field("FireFighterPlayer", &M::FireFighterPlayer)
      .Field("FireFighterCamera", &M::FireFighterCamera)
      .Field("Crosshair", &M::Crosshair)
      .Field("RCTruck", &M::RCTruck)
      .Field("RCTruckControls", &M::RCTruckControls)
      .Field("TransformToRoboButton", &M::TransformToRoboButton)
      .Field("TransformToRCTruckButton", &M::TransformToRCTruckButton)
      .Field("TransformToFireTruckButton", &M::TransformToFireTruckButton)
      .Field("TransformToSportsCarButton", &M::TransformToSportsCarButton)
      .Field("FireTruckToRoboAnimator", &M::FireTruckToRoboAnimator)
      .Field("RCTruckToRoboAnimator", &M::RCTruckToRoboAnimator)
      .Field("SportsCarToRoboAnimator", &M::SportsCarToRoboAnimator)
      .Field("RoboToRCTruckAnimator", &M::RoboToRCTruckAnimator)
      .Field("RoboToFireTruckAnimator", &M::RoboToFireTruckAnimator)
      .Field("RoboToSportsCarAnimator", &M::RoboToSportsCarAnimator)
      .Field("RCTruckEnableInstruction", &M::RCTruckEnableInstruction)
      .Field("FireFighterInstruction", &M::FireFighterInstruction)
      // Crew tools.
      .Field("FireButton", &M::FireButton)
      .Field("SprayButton", &M::SprayButton)
      .Field("ExtinguisherParticles", &M::ExtinguisherParticles)
      .Field("PlaySprayAnimation", &M::PlaySprayAnimation)
      .Field("HoseWaterParticles", &M::HoseWaterParticles)
      .Field("RCTruckWater", &M::RCTruckWater)
      .Field("RCCControlButtons", &M::RCCControlButtons)
      .Field("Drone", &M::Drone)
      .Field("DroneCamera", &M::DroneCamera)
      .Field("DroneSprayParticles", &M::DroneSprayParticles)
      .Field("Ambulance", &M::Ambulance)
      .Field("SirenButton", &M::SirenButton)
      .Field("SirenOnSprite", &M::SirenOnSprite)
      .Field("SirenOffSprite", &M::SirenOffSprite)
      .Field("SimpleFireFighterInstruction", &M::SimpleFireFighterInstruction)
      .Field("TruckControlsInstruction", &M::TruckControlsInstruction)
      .Field("DroneInstruction", &M::DroneInstruction)
      .Field("AmbulanceEnableInstruction", &M::AmbulanceEnableInstruction)
      .Field("AmbulanceDisableInstruction", &M::AmbulanceDisableInstruction)
      // Refugees and combat.
      .Field("PickButton", &M::PickButton)
      .Field("RefugeeParent", &M::RefugeeParent)
      .Field("RefugeePoint", &M::RefugeePoint)
      .Field("RefugeeInstruction", &M::RefugeeInstruction)
      .Field("SportsCarShootButton", &M::SportsCarShootButton)
      .Field("SportsCarGun", &M::SportsCarGun)
      // Run-time state.
      .Field("StartEventCalled", &M::StartEventCalled)
      .Field("TotalHealth", &M::TotalHealth)
      .Field("UnlockedLevels", &M::UnlockedLevels)
      .Field("SprayPlaying", &M::SprayPlaying)
      .Field("WaterPlaying", &M::WaterPlaying)
      .Field("HoseWaterPlaying", &M::HoseWaterPlaying)
      .Field("SirenPlaying", &M::SirenPlaying)
      .Field("HandleCalled", &M::HandleCalled)
      .Field("IsFirePressed", &M::IsFirePressed)
      .Field("LadderCam", &M::LadderCam)
      .Field("WaterParticles", &M::WaterParticles)
      // Phase, form and tool, and the flags that read them (read-only).
      .View("MissionPhase", &M::Phase)
      .View("RoboForm", &M::Form)
      .View("RoboTool", &M::Tool)
      .View("isOneTimeCalled", &M::isOneTimeCalled)
      .View("MissionEnded", &M::MissionEnded)
      .View("FireFighterUsed", &M::FireFighterUsed)
      .View("TruckControlsUsed", &M::TruckControlsUsed)
      .View("DroneUsed", &M::DroneUsed)
      .View("CurrentTransformAction", [](const M&) { return M::CurrentTransformAction; });

  // Operations bound by name in the scene (those with at most one argument).
  type.Op("StartGame", &M::StartGame)
      .Op("BtnSkipCutScene", &M::BtnSkipCutScene)
      .Op("OneTimeAtStart", &M::OneTimeAtStart)
      .Op("SetNavigationTarget", &M::SetNavigationTarget)
      .Op("HandleHealthPanel", &M::HandleHealthPanel)
      .Op("PlayerDamage", &M::PlayerDamage)
      .Op("SpawnCharacter", &M::SpawnCharacter)
      .Op("SpawnSportsCar", &M::SpawnSportsCar)
      .Op("AssignAdOns", &M::AssignAdOns)
      .Op("SwitchToRobo", &M::SwitchToRobo)
      .Op("SwitchToRCTruck", &M::SwitchToRCTruck)
      .Op("SwitchToFireTruck", &M::SwitchToFireTruck)
      .Op("SwitchToSportsCar", &M::SwitchToSportsCar)
      .Op("EnableFireFighter", &M::EnableFireFighter)
      .Op("DisableFireFighter", &M::DisableFireFighter)
      .Op("EnableSportsCarControls", &M::EnableSportsCarControls)
      .Op("EnableRCTruckControls", &M::EnableRCTruckControls)
      .Op("DisableRCTruckControls", &M::DisableRCTruckControls)
      .Op("EnableSimpleFireFighter", &M::EnableSimpleFireFighter)
      .Op("DisableSimpleFireFighter", &M::DisableSimpleFireFighter)
      .Op("SprayExtinguisher", &M::SprayExtinguisher)
      .Op("EnableLadderConrols", &M::EnableLadderConrols)
      .Op("EnableLadderCanvas", &M::EnableLadderCanvas)
      .Op("DisableLadderConrols", &M::DisableLadderConrols)
      .Op("SprayWater", &M::SprayWater)
      .Op("SprayHoseWater", &M::SprayHoseWater)
      .Op("SprayRCTruckWater", &M::SprayRCTruckWater)
      .Op("EnableDrone", &M::EnableDrone)
      .Op("DisableDrone", &M::DisableDrone)
      .Op("SprayDroneExtinguisher", &M::SprayDroneExtinguisher)
      .Op("EnableAmbulanceControls", &M::EnableAmbulanceControls)
      .Op("PlaySiren", &M::PlaySiren)
      .Op("SirenButtonHandler", &M::SirenButtonHandler)
      .Op("PlayHorn", &M::PlayHorn)
      .Op("FireButtonPressed", &M::FireButtonPressed)
      .Op("PickRefugee", &M::PickRefugee)
      .Op("LevelComplete", &M::LevelComplete)
      .Op("GameOver", &M::GameOver)
      .Op("UnlockNextLevel", &M::UnlockNextLevel)
      .Op("GiveLevelCompleteReward", &M::GiveLevelCompleteReward)
      .Op("GetDoubleUpReward", &M::GetDoubleUpReward)
      .Op("DoubleReward", &M::DoubleReward)
      .Op("ShowRateUsPanel", &M::ShowRateUsPanel)
      .Op("ShowSurpriseLevelScreen", &M::ShowSurpriseLevelScreen)
      .Op("NextLevel", &M::NextLevel)
      .Op("FillFireSlider", &M::FillFireSlider)
      .Op("ReAssignPurchasedCharacter", &M::ReAssignPurchasedCharacter)
      .Op("btnPause", &M::btnPause)
      .Op("btnResume", &M::btnResume)
      .Op("Retry", &M::Retry)
      .Op("btnMainMenu", &M::btnMainMenu)
      .Op("btnGarage", &M::btnGarage)
      .Op("btnMode", &M::btnMode)
      .Op("MoreGames", &M::MoreGames)
      .Op("ShowPanel", &M::ShowPanel)
      .Op("HidePanel", &M::HidePanel)
      .Op("ShowTransition", &M::ShowTransition)
      .Op("GetRewardedSurpriseLevel", &M::GetRewardedSurpriseLevel)
      .Op("OpenRewardedSurpriseLevel", &M::OpenRewardedSurpriseLevel);
}

}  // namespace

// The guard asks the registry that is passed in and keeps no static flag, so a second registry
// receives its own full set.
void RegisterRoboTypes(fr::TypeRegistry& reg) {
  // The manager's entry stands for the whole set. Registering RoboModeManager separately
  // beforehand would make this return early and leave out the other types, so its registration
  // belongs in this function only.
  if (reg.Find<RoboModeManager>()) return;
  // Enums go in before the classes, so RoboActions is already known when the ActionToPerform field
  // that holds it is added.
  RegisterEnums(reg);
  reg.Register<HapticPulse>("HapticPulse")
      .Field("DurationMs", &HapticPulse::DurationMs)
      .Field("PulseCount", &HapticPulse::PulseCount)
      .Op("Play", &HapticPulse::Play);
  RegisterManager(reg);
  // OnStart reads UseSportsCar once, so data has to set it before the component starts; left at
  // false, the garage truck is placed.
  reg.Register<RoboVehicleSpawner>("RoboVehicleSpawner").Field("UseSportsCar", &RoboVehicleSpawner::UseSportsCar);
  // The marker has no members, so its entry is the bare type name.
  reg.Register<SportsCarLevel>("SportsCarLevel");
  // The fold animation's end event is bound to this operation by name. TransformedPoint has no
  // field entry: it is static, shared by all TranformerRobos objects, and written by parking
  // points at run time.
  reg.Register<TranformerRobos>("TranformerRobos").Op("ChangeController", &TranformerRobos::ChangeController);
  // ParkSpot is marked as required, yet PerformAction still tests it; if the reference is empty,
  // the object is held where it stands. DroneSpot serves only EnableDrone, and FireFighterPosition
  // only the vehicle-to-robot and car-shooting actions; neither carries the mark. Vehicle is
  // overwritten at entry. Calling PerformAction by name skips the entry and the wait: with Vehicle
  // still empty nothing is parked, but the action is performed.
  reg.Register<RoboModeParkingPoint>("RoboModeParkingPoint")
      .Field("ParkSpot", &RoboModeParkingPoint::ParkSpot)
      .Required()
      .Field("DroneSpot", &RoboModeParkingPoint::DroneSpot)
      .Field("ActionToPerform", &RoboModeParkingPoint::ActionToPerform)
      .Field("FireFighterPosition", &RoboModeParkingPoint::FireFighterPosition)
      .Field("MapIndicator", &RoboModeParkingPoint::MapIndicator)
      .Field("Vehicle", &RoboModeParkingPoint::Vehicle)
      .Op("PerformAction", &RoboModeParkingPoint::PerformAction);
  reg.Register<RoboLevelCompleter>("RoboLevelCompleter");
  reg.Register<CameraHandler>("CameraHandler").Field("LookObject", &CameraHandler::LookObject);
}

}  // namespace game
