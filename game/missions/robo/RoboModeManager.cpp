// Mission start, end of the intro, drive phase, route and the robot's health.
#include "game/missions/robo/RoboModeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/core/Constants.h"
#include "game/guidance/RouteDrawer.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/robo/combat/EnemyManager.h"
#include "game/missions/robo/HapticPulse.h"
#include "game/world/TruckAdOns.h"

namespace game {

namespace {

// Moves the minimap's interface root to an anchored position when it has one.
void PlaceMiniMap(const fr::Ref<fr::GameObject>& miniMap, glm::vec2 position) {
  if (miniMap)
    if (auto* rect = miniMap->GetComponent<fr::RectTransform>()) rect->SetAnchoredPosition(position);
}

}  // namespace

RoboModeManager::RoboModeManager() = default;

// ---------------------------------------------------------------- mission start

void RoboModeManager::OnStart() {
  // Comes before StartGame, whose EnableLevel needs the level choice settled. A missing holder is
  // logged by RequireLevels and the start goes on.
  if (LevelHolder* levels = RequireLevels("LevelsHandler")) levels->LevelsHandler();
  Instance = this;
  MissionController::Register(MissionController::Kind::Robot, this);
  world().time().timeScale = 1.0f;
  StartEventCalled = false;
  // Assigned directly because EnterPhase refuses moves that CanEnter does not allow, and the flow
  // only runs forward.
  phase_ = MissionPhase::Intro;
  SetActive(GamePlay, false);
  SetActive(RCCCanvas, false);
  mission::ReleaseCursor(world());
  StartGame();
  // The reward of a robot level counts from n = CurrentLevel + 21 whatever the mode.
  Constants::RewardCoinsOnLevelComplete = Constants::RobotLevelReward(Constants::CurrentLevel);
  // The minimap waits out of view while the intro plays.
  PlaceMiniMap(MiniMap, {-850.0f, -385.0f});
}

void RoboModeManager::OnDestroy() {
  // Another controller may have taken Instance since; its reference must survive this one's
  // destruction.
  if (Instance.Get() == this) Instance.Reset();
  MissionController::Unregister(MissionController::Kind::Robot, this);
}

void RoboModeManager::StartGame() {
  mission::PlayButtonSound();
  SetActive(InstructionsPanel, false);
  EnableLevel();
  // OnStart clears the flag just before calling, so a further StartGame in the same mission sends
  // no second pair of events.
  if (!StartEventCalled) {
    SendLevelEvent("_RoboMode_Start");
    mission::SendProgressionEvent(world(), static_cast<int>(fr::ProgressionAnalytics::Kind::Start), "RoboMode_Level_");
    StartEventCalled = true;
  }
  // Whatever health is left now becomes the full bar: a call made at 60 would make 60 read as
  // full.
  TotalHealth = HealthAmount;
}

// ---------------------------------------------------------------- end of the intro

void RoboModeManager::BtnSkipCutScene() {
  // The phase change is the gate: a second call returns here, before the sound and the panels.
  if (!EnterPhase(MissionPhase::Briefing)) return;
  mission::PlayButtonSound();
  SetActive(GamePlay, true);
  SetActive(RCCCanvas, true);
  ShowMiniMap(true);
  SetActive(CutSceneObject, false);
  SetActive(SkipCutScenePanel, false);
  ShowVehicleCamera(true);
  // Applies a target registered during the intro, which RegisterNavigationTarget only stored.
  SetNavigationTarget();
  SetActive(InstructionsPanel, true);
  // Enemies wait hidden until the robot form is first shown.
  if (EnemyManager* enemies = EnemyManager::Instance.Get()) enemies->EnemyActive(false);
}

// ---------------------------------------------------------------- drive phase

void RoboModeManager::OneTimeAtStart() {
  // PlaySiren is a toggle, so without this gate a second call would flip the siren back.
  if (!EnterPhase(MissionPhase::Drive)) return;
  PlaySiren();
  SetLevelTimer(1);
  PlaceMiniMap(MiniMap, {250.0f, -385.0f});
}

// Prefers the navigator of the vehicle's truck add-ons and falls back to SportsCarNavigator, which
// is aimed in either case. The target is passed on even when it is null.
void RoboModeManager::SetNavigationTarget() {
  fr::GameObject* target = NavigationTarget.Get();
  auto aim = [target](fr::GameObject* navigator) {
    if (!navigator) return;
    if (RouteDrawer* route = navigator->GetComponentInChildren<RouteDrawer>(true)) route->SetTarget(target);
  };
  if (SelectedCharacter) {
    auto* adOns = SelectedCharacter->GetComponent<TruckAdOns>();
    aim(adOns && adOns->Navigator ? adOns->Navigator.Get() : SportsCarNavigator.Get());
  }
  aim(SportsCarNavigator.Get());
}

void RoboModeManager::RegisterNavigationTarget(fr::GameObject* target) {
  NavigationTarget = target;
  // During the intro the target is only stored; BtnSkipCutScene aims the route drawers later.
  if (phase_ != MissionPhase::Intro) SetNavigationTarget();
}

void RoboModeManager::AdjustCamera(float distance, float height) {
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetDistanceAndHeight(distance, height);
}

// ---------------------------------------------------------------- health

void RoboModeManager::HandleHealthPanel(bool status) {
  SetActive(HealthBG, status);
  // The bar reads full until the next PlayerDamage recomputes it from HealthAmount.
  if (HealthFG) HealthFG->SetFillAmount(1.0f);
}

void RoboModeManager::PlayerDamage(int amount) {
  // Hits that land between the mission's end and its panel must not change health or the bar.
  if (MissionEnded()) return;
  HealthAmount -= amount;
  // Strictly below zero: at health 30 a hit of 30 leaves 0 and an empty bar but the mission goes
  // on, and a further hit of 1 ends it.
  if (HealthAmount < 0) {
    if (HealthFG) HealthFG->SetFillAmount(0.0f);
    // The death animation only when the robot is on screen; a vehicle form just stops.
    if (FireFighterPlayer && FireFighterPlayer->activeInHierarchy()) PlayRobotAnimation(Constants::DeathAnimation);
    GameOver();
    return;
  }
  // The cast avoids integer division: 75 of 100 fills 0.75. The check on TotalHealth prevents a
  // division by zero while no full mark is set, and the clamp holds the fill at 1 if health
  // exceeds that mark.
  if (HealthFG)
    HealthFG->SetFillAmount(TotalHealth > 0 ? std::clamp(static_cast<float>(HealthAmount) / TotalHealth, 0.0f, 1.0f)
                                            : 0.0f);
}

void RoboModeManager::PlayHapticPulse() {
  if (HapticPulse* haptic = HapticSource.Get()) haptic->Play();
}

// ---------------------------------------------------------------- phase and tool

bool RoboModeManager::EnterPhase(MissionPhase phase) {
  // Callers must stop on false, since this refusal is what makes their steps run once.
  if (!CanEnter(phase_, phase)) return false;
  phase_ = phase;
  return true;
}

}  // namespace game
