// Shared helpers of the robot mission controller.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/core/Constants.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

namespace {

constexpr const char* kLevelManagerMissing = "LevelManagerObject Not Assigned in RoboModeManager!!!";
constexpr const char* kFacadeMissing = "MasterAdsWrapper Instance Not Initialized";

}  // namespace

// An empty reference is skipped, which is why callers pass scene objects here without testing them
// first.
void RoboModeManager::SetActive(const fr::Ref<fr::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

bool RoboModeManager::ShowMiniMap(bool show) { return mission::ShowMiniMap(MiniMap, show); }

bool RoboModeManager::SetMiniMapPlayer(fr::GameObject* player) { return mission::SetMiniMapPlayer(MiniMap, player); }

fr::VehicleCamera* RoboModeManager::VehicleCam() const {
  // The component is looked up on each call. A missing camera object or component gives null, and
  // SetVehicleCameraTarget then does nothing.
  return RCCCamera ? RCCCamera->GetComponent<fr::VehicleCamera>() : nullptr;
}

void RoboModeManager::ShowVehicleCamera(bool show) { SetActive(RCCCamera, show); }

void RoboModeManager::SetVehicleCameraTarget(fr::GameObject* target) {
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(target);
}

TruckAttachments* RoboModeManager::Attachments() const {
  // The answer follows SelectedCharacter, so it changes once the sports car takes that slot.
  // Callers have to handle null; PlaySiren takes it to mean that there is no siren to switch.
  return SelectedCharacter ? SelectedCharacter->GetComponent<TruckAttachments>() : nullptr;
}

// The ladder, the drone and the water truck each freeze the selected vehicle while they are in
// use, and their disabling methods release it again.
void RoboModeManager::SetVehicleKinematic(bool kinematic) { SetKinematic(SelectedCharacter.Get(), kinematic); }

void RoboModeManager::SetKinematic(fr::GameObject* object, bool kinematic) {
  if (!object) return;
  if (fr::RigidBody* body = object->GetComponent<fr::RigidBody>()) body->SetKinematic(kinematic);
}

void RoboModeManager::ShowFireDisplay(bool show) {
  // Only the background and the slider are switched; the health bar and the extinguish particles
  // from FireDisplayParts keep their state.
  SetActive(FireHealthBG, show);
  if (FireSlider) FireSlider->gameObject().SetActive(show);
}

LevelHolder* RoboModeManager::RequireLevels(const char* op) {
  // The result can be null, so the wrappers below test it and skip their operation.
  return mission::RequireLevels(LevelManagerObject, op, kLevelManagerMissing);
}

void RoboModeManager::EnableLevel() {
  if (LevelHolder* levels = RequireLevels("EnableSpecificLevel")) levels->EnableSpecificLevel();
}

void RoboModeManager::DisableLevel() {
  if (LevelHolder* levels = RequireLevels("DisableSpecificLevel")) levels->DisableSpecificLevel();
}

void RoboModeManager::SetLevelTimer(int state) {
  // The int acts as a flag: 0 passes false, as on pause and at mission end, and any other value
  // passes true.
  if (LevelHolder* levels = RequireLevels("SetTimer")) levels->SetTimer(state != 0);
}

int RoboModeManager::LevelCount() const { return mission::LevelCount(LevelManagerObject); }

bool RoboModeManager::IsTestLevel() const {
  const LevelHolder* levels = mission::Levels(LevelManagerObject);
  // Without a level holder the answer is false, so NextLevel carries on and loads a scene.
  return levels && levels->IsTestLevel();
}

fr::Animator* RoboModeManager::RobotAnimator() const {
  if (!FireFighterPlayer) return nullptr;
  // An animator on the robot object itself wins over one found among its children.
  if (fr::Animator* own = FireFighterPlayer->GetComponent<fr::Animator>()) return own;
  return FireFighterPlayer->GetComponentInChildren<fr::Animator>(true);
}

void RoboModeManager::PlayRobotAnimation(const char* state) {
  if (fr::Animator* animator = RobotAnimator()) animator->Play(state);
}

void RoboModeManager::AttachVictory(fr::GameObject* parent, const glm::vec3& local) {
  // One victory effect is handed from form to form, so that LevelComplete shows it at the form
  // last given it. The offset is local to the parent, such as 1.0 up for the drone.
  mission::AttachEffect(VictoryParticles, parent, local);
}

void RoboModeManager::LoadThroughLoading(const std::string& scene) { mission::LoadThroughLoading(world(), scene); }

void RoboModeManager::SendLevelEvent(const char* suffix) {
  // CurrentLevel counts from 0 but events count from 1: index 4 with "_RoboMode_Fail" becomes
  // "Level_5_RoboMode_Fail".
  mission::LogAnalyticsEvent("Level_" + std::to_string(Constants::CurrentLevel + 1) + suffix, kFacadeMissing);
}

}  // namespace game
