// Shared helpers of the fire mission controller: objects, minimap, vehicle camera, level holder,
// analytics, scene changes and the calls by name.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/rope/RopeConnection.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/MissionSupport.h"

namespace game {

namespace {

constexpr const char* kLevelManagerMissing = "LevelManagerObject Not Assigned in GameManager!!!";

}  // namespace

// An unset reference is skipped, which lets callers switch a whole row of optional scene objects
// without checking each one.
void GameManager::SetActive(const fr::Ref<fr::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

fr::GameObject* GameManager::MiniMapRoot() const { return mission::MiniMapRoot(MiniMap); }

// The result matters to the drone code: EnableDrone and LeaveDrone use the answer of one minimap
// call to decide whether to make the other.
bool GameManager::ShowMiniMap(bool show) { return mission::ShowMiniMap(MiniMap, show); }

bool GameManager::SetMiniMapPlayer(fr::GameObject* player) { return mission::SetMiniMapPlayer(MiniMap, player); }

fr::VehicleCamera* GameManager::VehicleCam() const {
  // Null means either that the camera object is unset or that it carries no VehicleCamera, so
  // callers test the result before use.
  if (!RCCCamera) return nullptr;
  return RCCCamera->GetComponent<fr::VehicleCamera>();
}

// Switches the whole camera object, which is the state btnChangeCamera reads back through
// activeSelf.
void GameManager::ShowVehicleCamera(bool show) { SetActive(RCCCamera, show); }

// Looked up on each call and not stored, so the result follows a change of SelectedCharacter. It
// is null for a vehicle without attachments.
TruckAttachments* GameManager::Attachments() const {
  return SelectedCharacter ? SelectedCharacter->GetComponent<TruckAttachments>() : nullptr;
}

fr::RigidBody* GameManager::VehicleBody() const {
  if (!SelectedCharacter) return nullptr;
  return SelectedCharacter->GetComponent<fr::RigidBody>();
}

void GameManager::SetVehicleKinematic(bool kinematic) {
  // A vehicle without a rigid body is skipped. EnableDrone passes true to hold the truck still and
  // LeaveDrone passes false to release it.
  if (fr::RigidBody* body = VehicleBody()) body->SetKinematic(kinematic);
}

fr::GameObject* GameManager::LevelChild(int index) const { return mission::LevelChild(LevelManagerObject, index); }

fr::GameObject* GameManager::ActiveLevelObject() const {
  // Surprise levels keep their own index, so CurrentLevel would pick the wrong child while one is
  // running.
  return LevelChild(IsSurpriseLevel() ? SurpriseIndex() : Constants::CurrentLevel);
}

int GameManager::LevelCount() const { return mission::LevelCount(LevelManagerObject); }

LevelHolder* GameManager::Levels() const { return mission::Levels(LevelManagerObject); }

// The variant for actions: it passes on the operation's name and an error text, whereas the plain
// queries below use Levels() and fall back to a default.
LevelHolder* GameManager::RequireLevels(const char* op) {
  return mission::RequireLevels(LevelManagerObject, op, kLevelManagerMissing);
}

void GameManager::EnableLevel() {
  if (LevelHolder* levels = RequireLevels("EnableSpecificLevel")) levels->EnableSpecificLevel();
}

void GameManager::DisableLevel() {
  if (LevelHolder* levels = RequireLevels("DisableSpecificLevel")) levels->DisableSpecificLevel();
}

bool GameManager::IsSurpriseLevel() const {
  const LevelHolder* levels = Levels();
  // Without a level holder the mission counts as a normal level.
  return levels && levels->IsSurpriseLevel();
}

int GameManager::SurpriseIndex() const {
  const LevelHolder* levels = Levels();
  // The fallback 0 is also a valid surprise index, so this value alone does not tell whether a
  // surprise level is running; ask IsSurpriseLevel for that.
  return levels ? levels->SurpriseIndex() : 0;
}

bool GameManager::IsTestLevel() const {
  const LevelHolder* levels = Levels();
  return levels && levels->IsTestLevel();
}

void GameManager::SetLevelTimer(int state) {
  // Any state other than 0 turns the timer on. The drive start passes 1, and both mission ends
  // pass 0.
  if (LevelHolder* levels = RequireLevels("SetTimer")) levels->SetTimer(state != 0);
}

bool GameManager::PlayAnimation(const fr::Ref<fr::GameObject>& object, const char* state) {
  // False means the object or its Animator is missing. True says only that Play was called, not
  // that the state exists.
  if (!object) return false;
  fr::Animator* animator = object->GetComponent<fr::Animator>();
  if (!animator) return false;
  animator->Play(state);
  return true;
}

void GameManager::SetColliderEnabled(fr::GameObject* object, bool enabled) {
  if (!object) return;
  fr::Collider* collider = object->GetComponent<fr::Collider>();
  // Children are searched only when the object itself has no collider, and just the one collider
  // found is switched. An object with several keeps the others as they were.
  if (!collider) collider = object->GetComponentInChildren<fr::Collider>(true);
  if (collider) collider->SetEnabled(enabled);
}

void GameManager::PlaceAt(fr::GameObject* object, fr::GameObject* point) {
  // With either object missing nothing moves. Otherwise position and rotation are copied once, so
  // the object does not follow the point afterwards.
  if (!object || !point) return;
  object->transform().SetPosition(point->transform().position());
  object->transform().SetRotation(point->transform().rotation());
}

void GameManager::LogAnalyticsEvent(const std::string& name, const char* missingText) {
  mission::LogAnalyticsEvent(name, missingText);
}

void GameManager::SendProgressionEvent(int kind) {
  // Passes only the front part of the name, such as "Mode_1_Level_" in mode 1. The mode comes
  // first here, unlike in MissionEventName, where the level does.
  mission::SendProgressionEvent(world(), kind, "Mode_" + std::to_string(Constants::CurrentMode) + "_Level_");
}

void GameManager::ShowMediationInterstitial() {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->ShowInterstitial();
  else
    fr::Log::Error("MaxAdsManagerWrapper.Instance Is Not Initialized!!!!!!!");
}

void GameManager::PlayButtonSound() { mission::PlayButtonSound(); }

void GameManager::LoadThroughLoading(const std::string& scene) { mission::LoadThroughLoading(world(), scene); }

void GameManager::RestoreSelectedCharacter() { mission::RestoreSelectedCharacter(world()); }

void GameManager::ReleaseCursor() { mission::ReleaseCursor(world()); }

// ---------------------------------------------------------------- rope connections

bool GameManager::IsTwoWayRopeConnection(fr::Component* connection) {
  // The alive check comes before the cast, so a destroyed component is treated like a missing one.
  // A component of another type casts to null and also gives false.
  auto* rope = connection && connection->IsAlive() ? dynamic_cast<fr::RopeConnection*>(connection) : nullptr;
  return rope && rope->type == fr::RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope;
}

bool GameManager::SetRopeConnectionBody(fr::Component* connection, fr::RigidBody* body) {
  auto* rope = connection && connection->IsAlive() ? dynamic_cast<fr::RopeConnection*>(connection) : nullptr;
  // Any living rope connection is accepted, whatever its coupling type; callers that need the
  // two-way kind must ask IsTwoWayRopeConnection first.
  if (!rope) return false;
  // The body is passed on unchecked, null included, so the true below means only that the
  // connection was found and given this value.
  rope->SetRigidbody(body);
  return true;
}

}  // namespace game
