// Mission end: level complete, game over and the unlock of the next level.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/ProgressionAnalytics.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/MissionSupport.h"

#include "game/missions/fire/GameManagerHelpers.h"

namespace game {

using namespace gmhelpers;

namespace {

constexpr const char* kFacadeMissing = "MasterAdsWrapper Instance Not Initialized";

// "Level_" + one-based level + "_Mode_" + mode + suffix, or "SurpriseLevel_" + index + suffix.
std::string MissionEventName(bool surprise, int surpriseIndex, const char* suffix) {
  // The surprise index is used as it is, while the normal level is raised by one: index 2 gives
  // "SurpriseLevel_2_Complete", but CurrentLevel 0 in mode 1 gives "Level_1_Mode_1_Complete".
  if (surprise) return "SurpriseLevel_" + std::to_string(surpriseIndex) + suffix;
  return "Level_" + std::to_string(Constants::CurrentLevel + 1) + "_Mode_" + std::to_string(Constants::CurrentMode) +
         suffix;
}

}  // namespace

// ---------------------------------------------------------------- level complete

void GameManager::LevelComplete() {
  // A refused phase change leaves before the event is logged, the unlock is saved or the reward
  // sequence is started.
  if (!EnterPhase(MissionPhase::Completed)) return;

  // The timer and the vehicle stop.
  SetLevelTimer(0);
  // Both speeds are cleared before the body turns kinematic, so no earlier motion is left on it.
  if (fr::RigidBody* body = VehicleBody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetKinematic(true);
  }
  // Siren off, fanfare.
  if (SoundManager* sound = SoundManager::Instance.Get()) {
    // StopSource touches only the source, so the playing flag has to be cleared by hand next to
    // it.
    StopSource(sound->SirenSound);
    sound->IsSirenSoundPlaying = false;
    sound->PlayLevelCompleteSound();
  }
  // Celebration on the active role, and the truck's light bar flashes for the win.
  AttachVictoryToActiveRole();
  // The lights are switched directly, since ApplySirenLook with true would also start the siren
  // sound that was just stopped.
  if (TruckAttachments* adOns = Attachments()) adOns->PlaySirenLights(true);
  // The mission HUD goes.
  SetActive(FireHealthBG, false);
  if (FireSlider) FireSlider->gameObject().SetActive(false);
  SetActive(ExtinguishUIParticles, false);
  SetActive(GamePlay, false);
  SetActive(RCCCanvas, false);
  SetActive(FPSCanvas, false);
  SetActive(LadderCanvas, false);
  ShowMiniMap(false);
  // Analytics.
  const bool surprise = IsSurpriseLevel();
  LogAnalyticsEvent(MissionEventName(surprise, SurpriseIndex(), "_Complete"), kFacadeMissing);
  // Surprise levels log their named event above but send no progression event.
  if (!surprise) SendProgressionEvent(static_cast<int>(fr::ProgressionAnalytics::Kind::Complete));
  StopActiveRoleEffects();
  // Progress is stored and the result buttons and title are set before the delayed sequence below
  // is started.
  UnlockNextLevel();
  // The reward after the panel delay.
  StartSequence(mission::LevelCompleteWait(PanelDelay, this));
  // Any free trial ends with the mission.
  RestoreSelectedCharacter();
  ReleaseCursor();
}

void GameManager::AttachVictoryToActiveRole() {
  // The celebration hangs on `parent`, while `moved` is the object handed to the level's own
  // object at the end. They differ for the fire fighter, and `moved` stays null for roles that
  // fall to the last branch.
  fr::GameObject* parent = nullptr;
  fr::GameObject* moved = nullptr;
  glm::vec3 local(0.0f, 2.09f, 0.0f);
  const CrewRole role = Crew().role;
  // The hose is worked by the same on-foot player, so both roles share one parent and one height.
  if (role == CrewRole::FireFighter || role == CrewRole::Hose) {
    parent = FPSPlayerCharacter.Get();
    moved = FPSPlayer.Get();
    local = {0.0f, 2.0f, 0.0f};
  } else if (role == CrewRole::RemoteTruck) {
    parent = RCTruck.Get();
    moved = RCTruck.Get();
    local = {0.0f, 0.5f, 0.0f};
  } else if (role == CrewRole::Drone) {
    parent = Drone.Get();
    moved = Drone.Get();
    local = {0.0f, 0.0f, 0.0f};
    // The drone's spray is stopped here and not in StopActiveRoleEffects, because the crew reset
    // below clears the drone role before that method reads it.
    if (DroneSprayParticles) DroneSprayParticles->Stop();
    if (SoundManager* sound = SoundManager::Instance.Get()) {
      StopSource(sound->ExtinguisherSound);
      sound->IsExtinguisherSoundPlaying = false;
    }
    SetActive(ExtinguishUIParticles, false);
    // The drone's effects stopped here; the mission end needs no drone exit.
    crew_.Reset(FireCrew{});
  } else {
    // Truck, ladder and ambulance end here: the effect goes above the selected vehicle at the
    // default height of 2.09, and the vehicle keeps its own parent.
    parent = SelectedCharacter.Get();
  }

  if (VictoryParticles && parent) {
    fr::Transform& fx = VictoryParticles->transform();
    // The parent is set first because the offset that follows is local to it.
    fx.SetParent(&parent->transform(), false);
    fx.SetLocalPosition(local);
    // This is the identity rotation, set in world space rather than local space, so the effect
    // stands upright even when its parent is tilted or turned.
    fx.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    VictoryParticles->SetActive(true);
  }
  // The role's object changes parent only when the level holder has a child for the current level;
  // otherwise it stays where it was.
  if (moved)
    if (fr::GameObject* level = LevelChild(Constants::CurrentLevel))
      moved->transform().SetParent(&level->transform(), true);
}

void GameManager::StopActiveRoleEffects() {
  SoundManager* sound = SoundManager::Instance.Get();
  // Shared by the three roles that use water. It covers only the sound and its flag, so each case
  // must still hide its own water objects.
  auto stopWater = [sound] {
    if (!sound) return;
    StopSource(sound->WaterSound);
    sound->IsWaterSoundPlaying = false;
  };
  // Reads the role after AttachVictoryToActiveRole has run, so a mission won with the drone
  // arrives here with the crew already reset.
  switch (Crew().role) {
    case CrewRole::FireFighter:
      PlayAnimation(FPSPlayer, Constants::FighterIdleAnimation);
      if (sound) {
        StopSource(sound->ExtinguisherSound);
        sound->IsExtinguisherSoundPlaying = false;
      }
      if (ExtinguisherParticles) ExtinguisherParticles->Stop();
      ReleaseCursor();
      break;
    case CrewRole::Ladder:
      stopWater();
      WaterPlaying = false;
      SetActive(WaterParticles, false);
      SetActive(ExtinguishUIParticles, false);
      // The ladder controls are reset while the role is still Ladder; the crew reset comes last in
      // this case.
      if (TruckAttachments* adOns = Attachments()) adOns->ResetControls();
      ShowVehicleCamera(true);
      // The ladder's effects stopped here; the mission end needs no ladder exit.
      crew_.Reset(FireCrew{});
      break;
    case CrewRole::Hose:
      stopWater();
      SetActive(ExtinguishUIParticles, false);
      SetActive(HoseWaterParticles, false);
      break;
    case CrewRole::RemoteTruck:
      SetActive(RCTruckWater, false);
      stopWater();
      SetActive(ExtinguishUIParticles, false);
      WaterPlaying = false;
      SetActive(RCTruckControls, false);
      break;
    // The drone's effects were stopped with the celebration; the truck and the ambulance have none.
    case CrewRole::Truck:
    case CrewRole::Ambulance:
    case CrewRole::Drone:
      break;
  }
}

void GameManager::UnlockNextLevel() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  if (IsSurpriseLevel()) {
    const int index = SurpriseIndex();
    // The surprise index runs from 0 to LevelCount() - 2 and then wraps. With 12 levels, index 9
    // moves on to 10 and index 10 goes back to 0. With two levels or fewer it is 0 every time.
    const int next = index < LevelCount() - 2 ? index + 1 : 0;
    prefs.SetInt(Constants::SurpriseLevelIndexKey, next);
  } else if (Constants::CurrentMode == 1 || Constants::CurrentMode == 2) {
    const std::string key = Constants::UnlockedLevelsKeyFor(Constants::CurrentMode);
    // A mode with nothing stored yet counts as having one level unlocked.
    const int counter = prefs.GetInt(key, 1);
    const int next = Constants::NextUnlockedCount(counter, Constants::CurrentLevel);
    // The store is written only when the count really changes. Modes other than 1 and 2 store no
    // count at all.
    if (next != counter) prefs.SetInt(key, next);
  }

  // The last level has index LevelCount() - 1. With 10 levels, index 8 still offers the next
  // level, while index 9 shows the more-games button and "GAME COMPLETE".
  const bool more = Constants::CurrentLevel < LevelCount() - 1;
  SetActive(NextLevelButton, more);
  SetActive(MoreGamesButton, !more);
  if (LevelCompleteTitle) LevelCompleteTitle->SetText(more ? "LEVEL COMPLETE" : "GAME COMPLETE");

  // Once the flag is 1 it is left alone, so later wins skip this check.
  if (prefs.GetInt(Constants::CanShowDRPanel, 0) != 1) {
    // Without RemoteValues the level number falls back to 3. It is compared with the zero-based
    // CurrentLevel, so that means the fourth level.
    const int dailyLevel = RemoteValues::Instance ? RemoteValues::Instance->GetDailyRewardLevelNumber() : 3;
    if (Constants::CurrentLevel == dailyLevel) prefs.SetInt(Constants::CanShowDRPanel, 1);
  }
}

// ---------------------------------------------------------------- game over

void GameManager::GameOver() {
  // As in LevelComplete, a refused phase change stops the fail sound, the event and the panel from
  // being started again.
  if (!EnterPhase(MissionPhase::Failed)) return;
  SetLevelTimer(0);
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayLevelFailSound();
  LogAnalyticsEvent(MissionEventName(IsSurpriseLevel(), SurpriseIndex(), "_Fail"), kFacadeMissing);
  // The free trial ends at once, not after the wait, so it is already over when the fail panel
  // appears.
  RestoreSelectedCharacter();
  StartSequence(GameOverWait());
}

fr::Sequence GameManager::GameOverWait() {
  // The sequence pauses here for PanelDelay, so the play HUD and the level stay up for that time.
  // Afterwards the HUD gives way to the fail panel and the level is disabled last.
  co_await fr::Wait(PanelDelay);
  SetActive(GamePlay, false);
  SetActive(LevelFailPanel, true);
  DisableLevel();
}

}  // namespace game
