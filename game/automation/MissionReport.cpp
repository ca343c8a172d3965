/*
 * Builds a one-line description of the running fire mission and tells whether its time has run
 * out. Both entry points start from the GameManager instance and the level object it names as
 * active, and both cope with either being absent. The text joins level, scene, phase and role; the
 * position comes last and is left out when the role has no object to move.
 */
#include "game/automation/MissionReport.h"

#include <cstdio>

#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/TimeManager.h"

namespace game {
namespace {

const char* PhaseName(MissionPhase phase) {
  switch (phase) {
    case MissionPhase::Intro: return "Intro";
    case MissionPhase::Briefing: return "Briefing";
    case MissionPhase::Drive: return "Drive";
    case MissionPhase::Completed: return "Completed";
    case MissionPhase::Failed: return "Failed";
  }
  return "?";
}

const char* RoleName(CrewRole role) {
  switch (role) {
    case CrewRole::Truck: return "Truck";
    case CrewRole::FireFighter: return "FireFighter";
    case CrewRole::Hose: return "Hose";
    case CrewRole::Ladder: return "Ladder";
    case CrewRole::RemoteTruck: return "RemoteTruck";
    case CrewRole::Ambulance: return "Ambulance";
    case CrewRole::Drone: return "Drone";
  }
  return "?";
}

// The object the player moves in the role.
fr::GameObject* PlayerObject(GameManager& gm) {
  switch (gm.Crew().role) {
    case CrewRole::FireFighter:
    case CrewRole::Hose: return gm.FPSPlayer.Get();
    case CrewRole::RemoteTruck: return gm.RCTruck.Get();
    case CrewRole::Ambulance: return gm.Ambulance.Get();
    case CrewRole::Drone: return gm.Drone.Get();
    case CrewRole::Truck:
    case CrewRole::Ladder: break;
  }
  // Truck and Ladder break out of the switch to here, as would a role value outside the enum, so
  // they report the selected character. The result may be null, which Where checks before it adds
  // a position.
  return gm.SelectedCharacter.Get();
}

}  // namespace

std::string MissionReport::Where(fr::World& world) {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return "no fire mission in " + world.activeSceneName();
  fr::GameObject* level = gm->ActiveLevelObject();
  const bool surprise = gm->IsSurpriseLevel();
  const int index = surprise ? gm->SurpriseIndex() : Constants::CurrentLevel;
  // The text counts from one: a CurrentLevel of 2 reads "level 3".
  std::string text = std::string(surprise ? "surprise level " : "level ") + std::to_string(index + 1) + " (" +
                     (level ? level->name : std::string("missing")) + ") of " + world.activeSceneName() +
                     ", phase " + PhaseName(gm->Phase()) + ", role " + RoleName(gm->Crew().role);
  if (fr::GameObject* player = PlayerObject(*gm)) {
    const glm::vec3 p = player->transform().position();
    char at[96];
    std::snprintf(at, sizeof at, " at (%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    text += at;
  }
  return text;
}

bool MissionReport::TimeRanOut(fr::World&) {
  GameManager* gm = GameManager::Instance.Get();
  fr::GameObject* level = gm ? gm->ActiveLevelObject() : nullptr;
  TimeManager* timer = level ? level->GetComponentInChildren<TimeManager>(true) : nullptr;
  // A missing mission, level, timer or panel gives false. The signal is the panel being visible,
  // not a clock value.
  return timer && timer->RewardPanel && timer->RewardPanel->activeInHierarchy();
}

}  // namespace game
