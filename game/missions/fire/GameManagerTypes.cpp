/*
 * Publishes the fire mission controller to the type registry, so that its members can be read, set
 * and called by text name instead of through the C++ type. The controller's enums are entered
 * first, then the type itself. One builder then collects the members in three groups: designer
 * references and run-time state as fields, phase and role values as read-only views, and callable
 * operations. The registry holds the result; no state is kept here. Callers look members up by the
 * quoted strings, so those strings are the contract with scene data, whatever the C++ members are
 * called.
 */
#include "game/missions/fire/GameManagerTypes.h"

#include "engine/physics/RigidBody.h"

#include "game/missions/fire/GameManager.h"

namespace game {

// Works from top to bottom on the registry it is given: leave if the type is known, add the
// missing enums, then build the member table. The quoted names repeat the member names letter by
// letter, including spellings such as CoinsMuliplier and EnableLadderConrols. Renaming a C++
// member therefore needs no change to its string, while changing a string breaks the scenes that
// bind it. The crew vehicle entries near the end match those in
// GameManager::RegisterGameManagerVehicleFields, so a member added to one list must be added to
// the other to keep the two equal.
void RegisterGameManagerTypes(fr::TypeRegistry& reg) {
  // The registry itself serves as the "already done" mark, with no static flag beside it. The test
  // is therefore made per registry: a second, empty registry passed in would get the complete
  // table. It has to stay ahead of the Register call below, or a repeated call would register the
  // type a second time.
  if (reg.Find<GameManager>()) return;
  // Each enum has its own check, apart from the one for GameManager, because an enum can already
  // be in the registry while the controller is not, for instance when another type's table entered
  // it. The pairs give the text for each value. An enumerator added to MissionPhase has no text
  // here until a pair is added too, and the MissionPhase view below reads values of this enum.
  if (!reg.FindEnum(typeid(MissionPhase)))
    reg.RegisterEnum<MissionPhase>("MissionPhase", {{"Intro", MissionPhase::Intro},
                                                    {"Briefing", MissionPhase::Briefing},
                                                    {"Drive", MissionPhase::Drive},
                                                    {"Completed", MissionPhase::Completed},
                                                    {"Failed", MissionPhase::Failed}});
  // Same pattern for the crew role. The value reaches the table through a small lambda that reads
  // Crew().role, not through a member pointer, because the role is part of the crew state and not
  // a direct member of the controller. A new role needs its pair here as well as its enumerator.
  if (!reg.FindEnum(typeid(CrewRole)))
    reg.RegisterEnum<CrewRole>("CrewRole", {{"Truck", CrewRole::Truck},
                                            {"FireFighter", CrewRole::FireFighter},
                                            {"Hose", CrewRole::Hose},
                                            {"Ladder", CrewRole::Ladder},
                                            {"RemoteTruck", CrewRole::RemoteTruck},
                                            {"Ambulance", CrewRole::Ambulance},
                                            {"Drone", CrewRole::Drone}});
  // The tool is read from the same crew state as the role, through Crew().tool. None is listed
  // like the other values, so a crew member without a tool still has a printable name.
  if (!reg.FindEnum(typeid(HandTool)))
    reg.RegisterEnum<HandTool>("HandTool", {{"None", HandTool::None},
                                            {"Extinguisher", HandTool::Extinguisher},
                                            {"Axe", HandTool::Axe}});
  using G = GameManager;
  // The builder is kept in a variable because the table is filled by several separate chains.
  // Field takes a member pointer and opens the member for reading and writing. View only reads,
  // and accepts either a member pointer or a function of the controller, so the phase, the role
  // and the flags derived from them cannot be overwritten by name and get out of step. Op binds a
  // method taking no argument or one, which is why DisableAmbulanceControls is absent from the
  // list. To expose a new member, choose View when its value follows from other state and Field
  // when a designer or a scene may set it.
  auto type = reg.Register<G>("GameManager");
  // Mission flow: designer-set references.
  type.Field("LevelManagerObject", &G::LevelManagerObject)
      .Field("CharacterHolder", &G::CharacterHolder)
      .Field("SportsCar", &G::SportsCar)
      .Field("SelectedCharacter", &G::SelectedCharacter)
      .Field("RCCCamera", &G::RCCCamera)
      .Field("MiniMap", &G::MiniMap)
      .Field("GamePlay", &G::GamePlay)
      .Field("RCCCanvas", &G::RCCCanvas)
      .Field("FPSCanvas", &G::FPSCanvas)
      .Field("LadderCanvas", &G::LadderCanvas)
      .Field("InstructionsPanel", &G::InstructionsPanel)
      .Field("InstructionText", &G::InstructionText)
      .Field("StartGameButton", &G::StartGameButton)
      .Field("FadeTransitionObject", &G::FadeTransitionObject)
      .Field("CutSceneObject", &G::CutSceneObject)
      .Field("SkipCutScenePanel", &G::SkipCutScenePanel)
      .Field("FireStationProps", &G::FireStationProps)
      .Field("LevelCompletePanel", &G::LevelCompletePanel)
      .Field("LevelFailPanel", &G::LevelFailPanel)
      .Field("RateUsPanel", &G::RateUsPanel)
      .Field("ModeUnLockPoster", &G::ModeUnLockPoster)
      .Field("NextLevelButton", &G::NextLevelButton)
      .Field("MoreGamesButton", &G::MoreGamesButton)
      .Field("LevelCompleteTitle", &G::LevelCompleteTitle)
      .Field("RewardCoinsText", &G::RewardCoinsText)
      .Field("CoinsText", &G::CoinsText)
      .Field("CoinsUIObject", &G::CoinsUIObject)
      .Field("CoinsCollectionFX", &G::CoinsCollectionFX)
      .Field("VictoryParticles", &G::VictoryParticles)
      .Field("PanelDelay", &G::PanelDelay)
      .Field("FireHealthBG", &G::FireHealthBG)
      .Field("FireSlider", &G::FireSlider)
      .Field("FireHealthBar", &G::FireHealthBar)
      .Field("ExtinguishUIParticles", &G::ExtinguishUIParticles)
      .Field("AmbulanceNavigator", &G::AmbulanceNavigator)
      // Mission flow: run-time state.
      .Field("StartEventCalled", &G::StartEventCalled)
      .Field("CoinsMuliplier", &G::CoinsMuliplier)
      .Field("SpawnPoint", &G::SpawnPoint)
      // The mission phase and the crew role, and the flags that read them (read-only).
      .View("MissionPhase", &G::Phase)
      .View("CrewRole", [](const G& g) { return g.Crew().role; })
      .View("HandTool", [](const G& g) { return g.Crew().tool; })
      .View("isOneTimeCalled", &G::isOneTimeCalled)
      .View("MissionEnded", &G::MissionEnded)
      .View("FireFighterUsed", &G::FireFighterUsed)
      .View("HosePipeUsed", &G::HosePipeUsed)
      .View("TruckControlsUsed", &G::TruckControlsUsed)
      .View("RCTruckControlsUsed", &G::RCTruckControlsUsed)
      .View("DroneUsed", &G::DroneUsed)
      // On-foot roles.
      .Field("FPSPlayer", &G::FPSPlayer)
      .Field("FPSPlayerCharacter", &G::FPSPlayerCharacter)
      .Field("RotateFPSPlayer", &G::RotateFPSPlayer)
      .Field("FireFighterCamera", &G::FireFighterCamera)
      .Field("CharacterJoystick", &G::CharacterJoystick)
      .Field("CharacterSprintButton", &G::CharacterSprintButton)
      .Field("FireFighterNavigator", &G::FireFighterNavigator)
      .Field("PickUpExtinguisher", &G::PickUpExtinguisher)
      .Field("TPSExtinguisher", &G::TPSExtinguisher)
      .Field("ExtinguisherParticles", &G::ExtinguisherParticles)
      .Field("AxeInHand", &G::AxeInHand)
      .Field("HosePipeFront", &G::HosePipeFront)
      .Field("HoseWaterParticles", &G::HoseWaterParticles)
      .Field("SprayButton", &G::SprayButton)
      .Field("WaterButton", &G::WaterButton)
      .Field("AxeButton", &G::AxeButton)
      .Field("LadderWaterButtonPressed", &G::LadderWaterButtonPressed)
      .Field("LadderWaterButtonUnPressed", &G::LadderWaterButtonUnPressed)
      .Field("FireFighterInstruction", &G::FireFighterInstruction)
      .Field("PipeFireFighterInstruction", &G::PipeFireFighterInstruction)
      .Field("AxeInstruction", &G::AxeInstruction)
      .Field("PlaySprayAnimation", &G::PlaySprayAnimation)
      .Field("SprayPlaying", &G::SprayPlaying)
      .Field("HoseWaterPlaying", &G::HoseWaterPlaying)
      .Field("IsAxePressed", &G::IsAxePressed);

  // Operations bound by name in the scenes (those with at most one argument).
  type.Op("StartGame", &G::StartGame)
      .Op("SpawnCharacter", &G::SpawnCharacter)
      .Op("SpawnSportsCar", &G::SpawnSportsCar)
      .Op("BtnSkipCutScene", &G::BtnSkipCutScene)
      .Op("OneTimeAStart", &G::OneTimeAStart)
      .Op("SetNavigationTarget", &G::SetNavigationTarget)
      .Op("SetCoinsText", &G::SetCoinsText)
      .Op("ShowPanel", &G::ShowPanel)
      .Op("HidePanel", &G::HidePanel)
      .Op("ShowTransition", &G::ShowTransition)
      .Op("LevelComplete", &G::LevelComplete)
      .Op("GameOver", &G::GameOver)
      .Op("UnlockNextLevel", &G::UnlockNextLevel)
      .Op("GiveLevelCompleteReward", &G::GiveLevelCompleteReward)
      .Op("GiveRewardTime", &G::GiveRewardTime)
      .Op("GetDoubleUpReward", &G::GetDoubleUpReward)
      .Op("DoubleReward", &G::DoubleReward)
      .Op("ShowRateUsPanel", &G::ShowRateUsPanel)
      .Op("ShowSurpriseLevelScreen", &G::ShowSurpriseLevelScreen)
      .Op("NextLevel", &G::NextLevel)
      .Op("btnPause", &G::btnPause)
      .Op("btnResume", &G::btnResume)
      .Op("Retry", &G::Retry)
      .Op("ClearRecords", &G::ClearRecords)
      .Op("btnMainMenu", &G::btnMainMenu)
      .Op("btnGarage", &G::btnGarage)
      .Op("btnMode", &G::btnMode)
      .Op("btnModeCompleteNext", &G::btnModeCompleteNext)
      .Op("MoreGames", &G::MoreGames)
      .Op("Quit", &G::Quit)
      .Op("BtnModePoster", &G::BtnModePoster)
      .Op("btnCloseModePoster", &G::btnCloseModePoster)
      .Op("GetRewardedSurpriseLevel", &G::GetRewardedSurpriseLevel)
      .Op("OpenRewardedSurpriseLevel", &G::OpenRewardedSurpriseLevel)
      .Op("StartSurpriseLevel", &G::StartSurpriseLevel)
      .Op("EnableAxeFireFighter", &G::EnableAxeFireFighter)
      .Op("DisableAxeFighter", &G::DisableAxeFighter)
      .Op("DisableFireFighter", &G::DisableFireFighter)
      .Op("EnablePipeFireFighter", &G::EnablePipeFireFighter)
      .Op("DisablePipeFireFighter", &G::DisablePipeFireFighter)
      .Op("SprayExtinguisher", &G::SprayExtinguisher)
      .Op("SprayHoseWater", &G::SprayHoseWater)
      .Op("btnAxe", &G::btnAxe)
      .Op("EnableAxeCollider", &G::EnableAxeCollider)
      .Op("DisableAxeCollider", &G::DisableAxeCollider)
      .Op("PickTPSExtinguisher", &G::PickTPSExtinguisher)
      .Op("FillFireSlider", &G::FillFireSlider);

  // Crew vehicles and tools.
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
}

}  // namespace game
