#pragma once
// Shared by the fire, door and pickup tests: a private data folder and save file per test, a world
// with physics (no gravity) and the service simulators, every static these components reach reset,
// the real fire mission controller in a small mission scene, a sound manager without sources (each
// effect it is asked for leaves one error line, which the tests count), and builders for trigger
// volumes and kinematic bodies that are moved in and out of them one physics step at a time.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/GameSandbox.h"

#include <glm/glm.hpp>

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
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerTypes.h"
#include "game/missions/fire/LevelLayoutTypes.h"
#include "game/missions/fire/LevelManager.h"
#include "game/missions/fire/TimeManager.h"
#include "game/world/WorldTypes.h"

namespace game::test {

// Two vectors within a thousandth.
inline bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; }

class FireWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_ = std::make_unique<GameSandbox>("fr_game_world_");
    dir_ = sandbox_->dir;

    fr::TypeRegistry& reg = fr::TypeRegistry::Get();
    RegisterGameManagerTypes(reg);
    RegisterLevelLayoutTypes(reg);
    RegisterWorldTypes(reg);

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
  // One frame of exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world_->Step(0.02);
  }
  // Game time in frames of 0.02 s (one physics step each).
  void Run(double seconds) { world_->RunFor(seconds, 0.02); }

  fr::GameObject* Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f), fr::GameObject* parent = nullptr) {
    fr::GameObject* o = world_->CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  fr::GameObject* Hidden(const std::string& name, fr::GameObject* parent = nullptr) {
    fr::GameObject* o = Object(name, glm::vec3(0.0f), parent);
    o->SetActive(false);
    return o;
  }
  // A 2 m static trigger box at `position`.
  fr::GameObject* TriggerAt(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    fr::GameObject* o = Object(name, position);
    auto* box = o->AddComponent<fr::BoxCollider>();
    box->size = glm::vec3(2.0f);
    box->isTrigger = true;
    return o;
  }
  // A small kinematic trigger body tagged `tag`, parked far from every trigger.
  fr::GameObject* Body(const std::string& name, const std::string& tag) {
    fr::GameObject* o = Object(name, Away());
    o->tag = tag;
    auto* box = o->AddComponent<fr::BoxCollider>();
    box->size = glm::vec3(0.5f);
    box->isTrigger = true;
    auto* body = o->AddComponent<fr::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    return o;
  }
  static glm::vec3 Away() { return glm::vec3(0.0f, 0.0f, -100.0f); }

  // The fire mission controller with its fire display (bar at 0.25, slider at 0.5, panel hidden),
  // over a level holder with one level; its first frame has not run yet.
  GameManager* MakeGameManager() {
    fr::GameObject* holder = Object("Levels");
    holder->AddComponent<LevelManager>();
    Hidden("Level 1", holder);
    fr::GameObject* gmObject = Object("GameManager");
    GameManager* gm = gmObject->AddComponent<GameManager>();
    gm->LevelManagerObject = holder;
    gm->PanelDelay = 1.0f;
    gm->LevelCompletePanel = Hidden("LevelCompletePanel");
    gm->LevelFailPanel = Hidden("LevelFailPanel");
    gm->FireHealthBG = Hidden("FireHealthBG");
    gm->FireHealthBar = Object("FireHealthBar", glm::vec3(0.0f), gm->FireHealthBG.Get())->AddComponent<fr::Image>();
    gm->FireHealthBar->SetFillAmount(0.25f);
    fr::GameObject* slider = Hidden("FireSlider");
    gm->FireSlider = slider->AddComponent<fr::Slider>();
    gm->FireSlider->SetValue(0.5f);
    gm->ExtinguishUIParticles = Hidden("ExtinguishUIParticles");
    return gm;
  }
  // A sound manager without sources: each effect asked for logs one error line.
  SoundManager* MakeSoundManager() { return Object("SoundManager")->AddComponent<SoundManager>(); }
  // Error lines that begin with `prefix`.
  static int ErrorsStartingWith(const fr::LogCapture& cap, std::string_view prefix) {
    int n = 0;
    for (const std::string& text : cap.Texts(fr::LogLevel::Error))
      if (text.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  std::unique_ptr<GameSandbox> sandbox_;
  std::filesystem::path dir_;
  std::shared_ptr<fr::RemoteConfigService> config_;
  std::unique_ptr<fr::World> world_;
};

}  // namespace game::test
