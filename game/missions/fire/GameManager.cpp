// Mission start, vehicle spawn, end of the intro, drive phase, briefing and fade, shared helpers.
#include "game/missions/fire/GameManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/minimap/Minimap.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WorldRefs.h"
#include "engine/device/Cursor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/rope/RopeConnection.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/DriveButtons.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

namespace {

// The level holder's operations are reached on whichever component of its object offers them.
constexpr const char* kLevelManagerType = "";
constexpr const char* kLevelManagerMissing = "LevelManagerObject Not Assigned in GameManager!!!";

}  // namespace

GameManager::GameManager() = default;

// ---------------------------------------------------------------- mission start

void GameManager::OnStart() {
  // 1. The vehicle camera stays hidden while the intro plays.
  ShowVehicleCamera(false);
  // 2. The level holder applies its editor-only test level.
  CallLevelManager("LevelsHandler");
  // 3. This controller serves the scene.
  Instance = this;
  MissionController::Register(MissionController::Kind::Fire, this);
  // 4.
  world().time().timeScale = 1.0f;
  // 5.
  StartEventCalled = false;
  MissionEnded = false;
  SetActive(GamePlay, false);
  SetActive(RCCCanvas, false);
  // 6.
  ReleaseCursor();
  // 7. The minimap waits out of view.
  if (MiniMap)
    if (auto* rect = MiniMap->GetComponent<fr::RectTransform>()) rect->SetAnchoredPosition({-850.0f, -370.0f});
  // 8. The level's reward.
  if (std::optional<int> reward = Constants::ComputeLevelReward(Constants::CurrentMode, Constants::CurrentLevel))
    Constants::RewardCoinsOnLevelComplete = *reward;
  // 9.
  StartGame();
}

void GameManager::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
  MissionController::Unregister(MissionController::Kind::Fire, this);
}

void GameManager::StartGame() {
  ShowMediationInterstitial();
  if (fr::DriveButtons* buttons = fr::DriveButtons::FirstActive(world())) {
    buttons->brake.Release();
    buttons->gas.Release();
    buttons->left.Release();
    buttons->right.Release();
  }
  PlayButtonSound();
  SetActive(InstructionsPanel, false);
  CallLevelManager("EnableSpecificLevel");
  // A surprise level sends its own start event when the player starts it (StartSurpriseLevel).
  if (!StartEventCalled && !IsSurpriseLevel()) {
    LogAnalyticsEvent("Level_" + std::to_string(Constants::CurrentLevel + 1) + "_Mode_" +
                          std::to_string(Constants::CurrentMode) + "_Start",
                      "MasterAdsWrapper Instance Not Initialized");
    SendProgressionEvent(static_cast<int>(fr::ProgressionAnalytics::Kind::Start));
    StartEventCalled = true;
  }
}

// ---------------------------------------------------------------- vehicle spawn

bool GameManager::PlaceVehicle(fr::GameObject* vehicle, fr::GameObject* location) {
  if (!vehicle) return false;
  SelectedCharacter = vehicle;
  if (location) {
    PlaceAt(vehicle, location);
    vehicle->transform().SetParent(&location->transform(), true);
  }
  SpawnPoint = location;
  return true;
}

void GameManager::SpawnCharacter(fr::Ref<fr::GameObject> location) {
  if (!CharacterHolder) {
    fr::Log::Error("CharacterHolder Not Assigned in GameManager!!!");
    return;
  }
  fr::Transform& holder = CharacterHolder->transform();
  if (holder.childCount() == 0) {
    fr::Log::Error("CharacterHolder has no vehicles!!!");
    return;
  }
  int index = Constants::SelectedCharacter;
  if (index < 0 || index >= holder.childCount()) {
    fr::Log::Error("Selected Character " + std::to_string(index) + " is not a vehicle of CharacterHolder (" +
                   std::to_string(holder.childCount()) + " vehicles); vehicle 0 is spawned instead");
    index = 0;
  }
  fr::GameObject* vehicle = &holder.GetChild(index)->gameObject();
  PlaceVehicle(vehicle, location.Get());

  if (RemoteValues::Instance && !RemoteValues::Instance->is_initialized) {
    // Before the holder registered its defaults the service answers 0, a truck that cannot move.
    fr::Log::Warning("RemoteValues not initialised yet: " + vehicle->name + " keeps its own top speed");
  } else if (RemoteValues::Instance) {
    if (auto* controller = vehicle->GetComponent<fr::VehicleController>())
      controller->maxSpeed = RemoteValues::Instance->GetTruckSpeed();
  } else {
    fr::Log::Error("RemoteValues Instance is Not Initialized!!!!");
  }
  vehicle->SetActive(true);
  SetMiniMapPlayer(vehicle);
  AssignAdOns();
  if (!CallByName(vehicle, "PlaySirenLights", fr::Value(false), "TruckAdOns"))
    fr::Log::Error("TruckAdOns Not Found on " + vehicle->name);
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(vehicle);
  SetVehicleKinematic(true);
}

void GameManager::SpawnSportsCar(fr::Ref<fr::GameObject> location) {
  if (!SportsCar) {
    fr::Log::Error("SportsCar Not Assigned in GameManager!!!");
    return;
  }
  fr::GameObject* vehicle = SportsCar.Get();
  PlaceVehicle(vehicle, location.Get());
  vehicle->SetActive(true);
  SetMiniMapPlayer(vehicle);
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetTarget(vehicle);
  SetVehicleKinematic(true);
  ShowVehicleCamera(true);
  if (SirenButton) SirenButton->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- intro and drive phase

void GameManager::BtnSkipCutScene() {
  ShowVehicleCamera(true);
  PlayButtonSound();
  SetVehicleKinematic(false);
  SetActive(GamePlay, true);
  SetActive(RCCCanvas, true);
  ShowMiniMap(true);
  SetActive(CutSceneObject, false);
  SetActive(SkipCutScenePanel, false);
  ShowVehicleCamera(true);
  SetActive(InstructionsPanel, true);
  if (SoundManager* sound = SoundManager::Instance.Get())
    if (sound->CanPlayMusic && sound->BGSound && !sound->BGSound->isPlaying()) sound->BGSound->Play();
  for (const fr::Ref<fr::GameObject>& prop : FireStationProps)
    if (prop) world().Destroy(prop.Get());
  if (MiniMap)
    if (auto* rect = MiniMap->GetComponent<fr::RectTransform>()) rect->SetAnchoredPosition({200.0f, -370.0f});
}

void GameManager::OneTimeAStart() {
  if (isOneTimeCalled) return;
  PlaySiren();
  SetLevelTimer(1);
  SetNavigationTarget();
  isOneTimeCalled = true;
}

void GameManager::SetNavigationTarget() {
  if (!RemoteValues::Instance) {
    fr::Log::Error("RemoteValues Is Not Initialized!!!");
  } else if (!RemoteValues::Instance->CanShowOnRoadNavigation()) {
    return;
  }
  if (Constants::CurrentMode != 1 || Constants::CurrentLevel > 4) return;
  if (SelectedCharacter) {
    if (!CallByName(SpawnPoint.Get(), "ShowNavigation")) fr::Log::Error("CharacterSpawn Not Found!!!");
    layout::HideArrow(world());
  }
  if (AmbulanceNavigator) SetRefFieldByName(AmbulanceNavigator.Get(), "target", NavigationTarget.Get());
}

void GameManager::AdjustCamera(float distance, float height) {
  if (fr::VehicleCamera* cam = VehicleCam()) cam->SetDistanceAndHeight(distance, height);
}

void GameManager::SetCoinsText(int amount) {
  if (CoinsText) CoinsText->SetText(std::to_string(amount));
}

void GameManager::ShowPanel(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  SetActive(panel, true);
}

void GameManager::HidePanel(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  SetActive(panel, false);
}

// ---------------------------------------------------------------- briefing and fade

void GameManager::ShowTransition() { StartSequence(FadeTransition()); }

fr::Sequence GameManager::FadeTransition() {
  SetActive(FadeTransitionObject, true);
  co_await fr::Wait(2.0);
  if (FadeAction) {
    std::function<void()> action = std::move(FadeAction);
    FadeAction = nullptr;
    action();
  }
  SetActive(FadeTransitionObject, false);
}

void GameManager::ShowBriefingOrFade(const std::string& instruction) {
  const bool briefing = !RemoteValues::Instance || RemoteValues::Instance->CanShowInstructions();
  if (briefing) {
    if (InstructionText) InstructionText->SetText(instruction);
    ShowPanel(InstructionsPanel);
  } else {
    ShowTransition();
  }
}

// ---------------------------------------------------------------- shared helpers

void GameManager::SetActive(const fr::Ref<fr::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

fr::GameObject* GameManager::MiniMapRoot() const {
  if (!MiniMap) return nullptr;
  fr::Transform* parent = MiniMap->transform().parent();
  return parent ? &parent->gameObject() : MiniMap.Get();
}

bool GameManager::ShowMiniMap(bool show) {
  fr::GameObject* root = MiniMapRoot();
  if (!root) {
    fr::Log::Error("Minimap Not Assigned");
    return false;
  }
  root->SetActive(show);
  return true;
}

bool GameManager::SetMiniMapPlayer(fr::GameObject* player) {
  if (!MiniMap) {
    fr::Log::Error("Minimap Not Assigned");
    return false;
  }
  if (fr::Minimap* map = MiniMap->GetComponent<fr::Minimap>()) {
    map->SetTarget(player);
  } else {
    fr::Log::Error("Minimap Not Assigned");
    return false;
  }
  return true;
}

fr::VehicleCamera* GameManager::VehicleCam() const {
  if (!RCCCamera) return nullptr;
  return RCCCamera->GetComponent<fr::VehicleCamera>();
}

void GameManager::ShowVehicleCamera(bool show) { SetActive(RCCCamera, show); }

fr::RigidBody* GameManager::VehicleBody() const {
  if (!SelectedCharacter) return nullptr;
  return SelectedCharacter->GetComponent<fr::RigidBody>();
}

void GameManager::SetVehicleKinematic(bool kinematic) {
  if (fr::RigidBody* body = VehicleBody()) body->SetKinematic(kinematic);
}

fr::GameObject* GameManager::LevelChild(int index) const {
  if (!LevelManagerObject) return nullptr;
  fr::Transform& holder = LevelManagerObject->transform();
  if (index < 0 || index >= holder.childCount()) return nullptr;
  return &holder.GetChild(index)->gameObject();
}

fr::GameObject* GameManager::ActiveLevelObject() const {
  return LevelChild(IsSurpriseLevel() ? SurpriseIndex() : Constants::CurrentLevel);
}

int GameManager::LevelCount() const {
  return LevelManagerObject ? LevelManagerObject->transform().childCount() : 0;
}

bool GameManager::CallLevelManager(const char* op, const fr::Value& arg) {
  if (!LevelManagerObject) {
    fr::Log::Error(kLevelManagerMissing);
    return false;
  }
  if (!CallByName(LevelManagerObject.Get(), op, arg, kLevelManagerType)) {
    fr::Log::Error(std::string("LevelManager.") + op + " could not be called on " + LevelManagerObject->name);
    return false;
  }
  return true;
}

bool GameManager::LevelManagerBool(const char* field, bool fallback) const {
  nlohmann::json value;
  if (!GetFieldByName(LevelManagerObject.Get(), field, value) || !value.is_boolean()) return fallback;
  return value.get<bool>();
}

int GameManager::LevelManagerInt(const char* field, int fallback) const {
  nlohmann::json value;
  if (!GetFieldByName(LevelManagerObject.Get(), field, value) || !value.is_number()) return fallback;
  return value.get<int>();
}

bool GameManager::IsSurpriseLevel() const { return LevelManagerBool("SurpriseLevel", false); }

int GameManager::SurpriseIndex() const { return LevelManagerInt("SurpriseLevelIndex", 0); }

bool GameManager::IsTestLevel() const { return LevelManagerBool("TestLevel", false); }

void GameManager::SetLevelTimer(int state) { CallLevelManager("SetTimer", fr::Value(state)); }

bool GameManager::PlayAnimation(const fr::Ref<fr::GameObject>& object, const char* state) {
  if (!object) return false;
  fr::Animator* animator = object->GetComponent<fr::Animator>();
  if (!animator) return false;
  animator->Play(state);
  return true;
}

void GameManager::SetColliderEnabled(fr::GameObject* object, bool enabled) {
  if (!object) return;
  fr::Collider* collider = object->GetComponent<fr::Collider>();
  if (!collider) collider = object->GetComponentInChildren<fr::Collider>(true);
  if (collider) collider->SetEnabled(enabled);
}

void GameManager::PlaceAt(fr::GameObject* object, fr::GameObject* point) {
  if (!object || !point) return;
  object->transform().SetPosition(point->transform().position());
  object->transform().SetRotation(point->transform().rotation());
}

void GameManager::LogAnalyticsEvent(const std::string& name, const char* missingText) {
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get())
    ads->FirebaseLogEvent(name);
  else
    fr::Log::Error(missingText);
}

void GameManager::SendProgressionEvent(int kind) {
  fr::ProgressionAnalytics::Of(world()).AddProgressionEvent(
      static_cast<fr::ProgressionAnalytics::Kind>(kind), "Mode_" + std::to_string(Constants::CurrentMode) + "_Level_",
      std::to_string(Constants::CurrentLevel + 1));
}

void GameManager::ShowMediationInterstitial() {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->ShowInterstitial();
  else
    fr::Log::Error("MaxAdsManagerWrapper.Instance Is Not Initialized!!!!!!!");
}

void GameManager::PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
}

void GameManager::LoadThroughLoading(const std::string& scene) {
  Constants::SceneToLoad = scene;
  world().LoadScene(Constants::LoadingScene);
}

void GameManager::RestoreSelectedCharacter() {
  Constants::SelectedCharacter = fr::PreferenceStore::Shared().GetInt(Constants::SelectedCharacterKey, 0);
}

void GameManager::ReleaseCursor() { fr::Cursor::Of(world()).Lock(false); }

// ---------------------------------------------------------------- calls by name

bool GameManager::CallByName(fr::GameObject* target, std::string_view op, const fr::Value& arg,
                             std::string_view componentType) {
  if (!target) return false;
  const fr::TypeRegistry& registry = fr::TypeRegistry::Get();
  const fr::OpInfo* info = nullptr;
  fr::Component* component = registry.FindOp(*target, op, componentType, &info);
  if (!component || !info) return false;
  fr::Value value = arg;
  // Scene operations take their switch as an int or a bool; pass what this one takes.
  if (info->arg == fr::Value::Kind::Bool && arg.kind() == fr::Value::Kind::Int) value = fr::Value(arg.AsInt() != 0);
  if (info->arg == fr::Value::Kind::Int && arg.kind() == fr::Value::Kind::Bool) value = fr::Value(arg.AsBool() ? 1 : 0);
  if (info->arg == fr::Value::Kind::Int && arg.kind() == fr::Value::Kind::Float)
    value = fr::Value(static_cast<int>(arg.AsFloat()));
  std::string error;
  if (!registry.CallOp(*component, op, value, error)) {
    fr::Log::Error("GameManager: " + std::string(op) + " on " + target->name + ": " + error);
    return false;
  }
  return true;
}

bool GameManager::SetFieldByName(fr::GameObject* target, std::string_view field, const nlohmann::json& value) {
  if (!target) return false;
  const fr::TypeRegistry& registry = fr::TypeRegistry::Get();
  for (const auto& c : target->components()) {
    if (!c || !c->IsAlive()) continue;
    const fr::ComponentType* type = registry.TypeOf(*c);
    if (!type || !type->FindField(field)) continue;
    std::string error;
    if (registry.SetField(*c, field, value, error)) return true;
    fr::Log::Error("GameManager: " + std::string(field) + " on " + target->name + ": " + error);
    return false;
  }
  return false;
}

bool GameManager::GetFieldByName(const fr::GameObject* target, std::string_view field, nlohmann::json& out) {
  if (!target) return false;
  const fr::TypeRegistry& registry = fr::TypeRegistry::Get();
  for (const auto& c : target->components()) {
    if (!c || !c->IsAlive()) continue;
    const fr::ComponentType* type = registry.TypeOf(*c);
    if (!type || !type->FindField(field)) continue;
    std::string error;
    return registry.GetField(*c, field, out, error);
  }
  return false;
}

bool GameManager::SetRefFieldByName(fr::GameObject* target, std::string_view field, const fr::GameObject* object) {
  return SetFieldByName(target, field, object ? nlohmann::json(fr::WorldRefs::Name(*object)) : nlohmann::json());
}

bool GameManager::IsTwoWayRopeConnection(fr::Component* connection) {
  auto* rope = connection && connection->IsAlive() ? dynamic_cast<fr::RopeConnection*>(connection) : nullptr;
  return rope && rope->type == fr::RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope;
}

bool GameManager::SetRopeConnectionBody(fr::Component* connection, fr::RigidBody* body) {
  auto* rope = connection && connection->IsAlive() ? dynamic_cast<fr::RopeConnection*>(connection) : nullptr;
  if (!rope) return false;
  rope->SetRigidbody(body);
  return true;
}

}  // namespace game
