#pragma once
// Shared by the level-layout tests: a private data folder and save file per test, a world with
// physics and the service simulators, every static reset, and small builders for a mission scene
// (the real fire mission controller over a real level holder), a "Player" body and trigger points.
// Collaborators that the level layout reaches by their registered names (the checkpoint arrow, the
// on-road route of the spawn point, the route drawers, the robot mission controller) are stood in
// for by small recording components registered under those names.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GameSandbox.h"

#include "engine/core/Log.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RemoteValues.h"
#include "game/core/RobotMission.h"
#include "game/guidance/DirectionArrow.h"
#include "game/guidance/OnRoadRoute.h"
#include "game/guidance/RouteDrawer.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerTypes.h"
#include "game/missions/fire/LevelLayoutTypes.h"
#include "game/missions/fire/LevelManager.h"
#include "game/missions/fire/ParkingPoint.h"
#include "game/missions/fire/TimeManager.h"

namespace game::test {

// Stands in for the checkpoint direction arrow.
class ArrowDouble : public fr::Component, public DirectionArrow {
 public:
  fr::Ref<fr::GameObject> Target;
  void SetTarget(fr::GameObject* target) override { Target = target; }
};

// Stands in for the spawn point's on-road route.
class SpawnDouble : public fr::Component, public OnRoadRoute {
 public:
  int hidden = 0;
  void ShowNavigation() override {}
  void HideNavigation() override { ++hidden; }
};

// Stands in for a route drawer.
class RouteDouble : public fr::Component, public RouteDrawer {
 public:
  fr::Ref<fr::GameObject> target;
  void SetTarget(fr::GameObject* to) override { target = to; }
};

// Stands in for the robot mission controller ("RoboModeManager") and counts what it is asked.
class RobotDouble : public fr::Component, public MissionController, public RobotMission {
 public:
  fr::Ref<fr::GameObject> Ambulance;
  int completes = 0;
  int fails = 0;
  int ambulanceHandovers = 0;
  void LevelComplete() override { ++completes; }
  void GameOver() override { ++fails; }
  void EnableAmbulanceControls() override { ++ambulanceHandovers; }
  fr::GameObject* MissionAmbulance() const override { return Ambulance.Get(); }
  void GiveLevelCompleteReward(int) override {}
  void GiveRewardTime() override {}
  void FillFireSlider(float) override {}
  FireDisplay FireDisplayParts() const override { return {}; }
  fr::GameObject* MissionDrone() const override { return nullptr; }
};

inline void RegisterDoubles(fr::TypeRegistry& reg) {
  if (!reg.Find<ArrowDouble>()) reg.Register<ArrowDouble>("Arrow").Field("Target", &ArrowDouble::Target);
  if (!reg.Find<SpawnDouble>())
    reg.Register<SpawnDouble>("CharacterSpawn").Op("HideNavigation", &SpawnDouble::HideNavigation);
  if (!reg.Find<RouteDouble>()) reg.Register<RouteDouble>("ShortestPathHandling").Field("target", &RouteDouble::target);
  if (!reg.Find<RobotDouble>())
    reg.Register<RobotDouble>("RoboModeManager")
        .Field("Ambulance", &RobotDouble::Ambulance)
        .Op("LevelComplete", &RobotDouble::LevelComplete)
        .Op("GameOver", &RobotDouble::GameOver)
        .Op("EnableAmbulanceControls", &RobotDouble::EnableAmbulanceControls);
}

// Two points within a millimetre (also for Euler angles in degrees).
inline bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; }

// One mission scene: the controller, the level holder and its levels (all inactive at first).
struct Mission {
  GameManager* gm = nullptr;
  LevelManager* holder = nullptr;
  std::vector<fr::GameObject*> levels;
};

class LevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_ = std::make_unique<GameSandbox>("fr_game_levels_");
    dir_ = sandbox_->dir;

    fr::TypeRegistry& reg = fr::TypeRegistry::Get();
    RegisterGameManagerTypes(reg);
    RegisterLevelLayoutTypes(reg);
    RegisterDoubles(reg);

    config_ = sandbox_->config;

    world_ = sandbox_->MakeWorld();
    world_->UseVirtualClock(fr::WallTime(std::chrono::seconds(1907755200)));
    fr::Services::Install(*world_);
    fr::PhysicsWorld::Of(*world_).SetGravity(glm::vec3(0.0f));
    world_->RegisterScene(Constants::LoadingScene, fr::SceneFromFunction([](fr::World&) {}));
  }

  void TearDown() override {
    world_.reset();
    config_.reset();
    sandbox_.reset();
  }

  fr::World& world() { return *world_; }
  fr::PreferenceStore& prefs() { return fr::PreferenceStore::Of(*world_); }
  // Game time in frames of 0.02 s (one physics step each).
  void Run(double seconds) { world_->RunFor(seconds, 0.02); }

  fr::GameObject* Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f), fr::GameObject* parent = nullptr) {
    fr::GameObject* o = world_->CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  // An object that starts hidden.
  fr::GameObject* Hidden(const std::string& name, fr::GameObject* parent = nullptr) {
    fr::GameObject* o = Object(name, glm::vec3(0.0f), parent);
    o->SetActive(false);
    return o;
  }
  // A 2 m trigger box at `position`.
  fr::GameObject* TriggerAt(const std::string& name, glm::vec3 position, fr::GameObject* parent = nullptr) {
    fr::GameObject* o = Object(name, position, parent);
    auto* box = o->AddComponent<fr::BoxCollider>();
    box->size = glm::vec3(2.0f);
    box->isTrigger = true;
    return o;
  }
  // A 1 m box with a rigid body (kinematic unless asked), tagged `tag`, far from every trigger.
  fr::GameObject* Body(const std::string& name, const std::string& tag = Constants::PlayerTag, bool kinematic = true) {
    fr::GameObject* o = Object(name, glm::vec3(0.0f, 0.0f, -100.0f));
    o->tag = tag;
    o->AddComponent<fr::BoxCollider>()->size = glm::vec3(1.0f);
    auto* body = o->AddComponent<fr::RigidBody>();
    body->SetKinematic(kinematic);
    body->SetUseGravity(false);
    return o;
  }
  // Moves `o` and lets a few physics steps notice it.
  void MoveTo(fr::GameObject* o, glm::vec3 position) {
    o->transform().SetPosition(position);
    Run(0.06);
  }

  // A mission scene with `levelCount` inactive levels; the first frame has not run yet.
  Mission MakeMission(int levelCount, bool surprise = false) {
    Mission m;
    fr::GameObject* holder = Object("Levels");
    m.holder = holder->AddComponent<LevelManager>();
    m.holder->SurpriseLevel = surprise;
    for (int i = 0; i < levelCount; ++i) m.levels.push_back(Hidden("Level " + std::to_string(i + 1), holder));
    fr::GameObject* gmObject = Object("GameManager");
    m.gm = gmObject->AddComponent<GameManager>();
    m.gm->LevelManagerObject = holder;
    m.gm->PanelDelay = 1.0f;
    m.gm->InstructionsPanel = Hidden("InstructionsPanel");
    m.gm->InstructionText = Object("InstructionText", glm::vec3(0.0f), m.gm->InstructionsPanel.Get())
                                ->AddComponent<fr::Text>();
    m.gm->FireHealthBG = Object("FireHealthBG");
    m.gm->FireHealthBar = Object("FireHealthBar", glm::vec3(0.0f), m.gm->FireHealthBG.Get())->AddComponent<fr::Image>();
    m.gm->FireHealthBar->SetFillAmount(0.25f);
    m.gm->FireSlider = Object("FireSlider")->AddComponent<fr::Slider>();
    m.gm->LevelCompletePanel = Hidden("LevelCompletePanel");
    m.gm->LevelFailPanel = Hidden("LevelFailPanel");
    return m;
  }
  // Runs the first frame (the controller's first, then the holder's).
  void FirstFrame() { world_->Step(0.02); }

  // A mediation wrapper whose SDK has initialised and whose adverts are loaded.
  MaxAdsManagerWrapper* ReadyWrapper() {
    auto* w = Object("Ads")->AddComponent<MaxAdsManagerWrapper>();
    w->initialize(true);
    for (int k = 0; k < 2; ++k) world_->Step(1.0);
    EXPECT_TRUE(w->IsRewardedVideoAvailable());
    return w;
  }
  // A wrapper that never got an advert (not initialised).
  MaxAdsManagerWrapper* EmptyWrapper() { return Object("Ads")->AddComponent<MaxAdsManagerWrapper>(); }
  // The persistent reward popup, published.
  RewardPopup* MakePopup() {
    fr::GameObject* root = Object("RewardPopup");
    auto* popup = root->AddComponent<RewardPopup>();
    popup->PopupPanel = Hidden("Panel", root);
    popup->Description = popup->PopupPanel->AddComponent<fr::Text>();
    world_->Step(0.01);
    return popup;
  }
  // A recording robot mission controller, registered.
  RobotDouble* MakeRobot() {
    auto* robot = Object("RoboModeManager")->AddComponent<RobotDouble>();
    MissionController::Register(MissionController::Kind::Robot, robot);
    return robot;
  }

  std::unique_ptr<GameSandbox> sandbox_;
  std::filesystem::path dir_;
  std::shared_ptr<fr::RemoteConfigService> config_;
  std::unique_ptr<fr::World> world_;
};

}  // namespace game::test
