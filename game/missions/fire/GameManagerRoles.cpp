// Mission phase and crew roles: the one switch path between roles, and the panels, briefing and
// fade transition that end every switch.
#include <functional>
#include <string>

#include "game/missions/MissionSupport.h"
#include "game/missions/fire/GameManager.h"

namespace game {

// ---------------------------------------------------------------- mission phase

bool GameManager::EnterPhase(MissionPhase phase) {
  if (!CanEnter(phase_, phase)) return false;
  phase_ = phase;
  return true;
}

// ---------------------------------------------------------------- crew roles

void GameManager::SwitchRole(CrewRole role, HandTool tool) {
  // A new tool for the same role (the axe put away for the extinguisher) is not a role change.
  crew_.SwitchTo(FireCrew{role, tool}, [this, role](const FireCrew& old) {
    if (old.role != role) LeaveRole(old.role);
  });
}

void GameManager::LeaveRole(CrewRole role) {
  switch (role) {
    case CrewRole::FireFighter: LeaveFireFighter(); break;
    case CrewRole::Hose: LeavePipeFireFighter(); break;
    case CrewRole::Ladder: LeaveLadder(); break;
    case CrewRole::RemoteTruck: LeaveRCTruck(); break;
    case CrewRole::Drone: LeaveDrone(); break;
    // The truck has no exit; the ambulance is left only at its parking point, which knows where
    // the truck goes (DisableAmbulanceControls).
    case CrewRole::Truck:
    case CrewRole::Ambulance: break;
  }
}

// ---------------------------------------------------------------- panels

void GameManager::ShowPanel(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  SetActive(panel, true);
}

void GameManager::HidePanel(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  SetActive(panel, false);
}

// ---------------------------------------------------------------- briefing and fade

void GameManager::ShowTransition() { StartSequence(mission::FadeTransition(FadeTransitionObject, &FadeAction)); }

void GameManager::ShowBriefingOrFade(const std::string& instruction) {
  if (mission::CanShowBriefing()) {
    if (InstructionText) InstructionText->SetText(instruction);
    ShowPanel(InstructionsPanel);
  } else {
    ShowTransition();
  }
}

}  // namespace game
