#pragma once
// Shared by the fire mission controller tests: a private data folder and save file per test, a
// world with the service simulators on a virtual clock, the remote defaults, the ads facade and
// analytics, and a mission scene "Gameplay<mode>" built in code with a recording level holder.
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
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RemoteValues.h"
#include "game/frontend/CharacterSpawn.h"
#include "game/guidance/OnRoadRoute.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerTypes.h"
#include "game/missions/fire/LevelLayoutTypes.h"
#include "game/missions/fire/LevelManager.h"
#include "game/missions/fire/TimeManager.h"

namespace game::test {

// A level holder that records what the controller asks of it and switches its children like the
// real one: the active level is SurpriseLevelIndex in a surprise holder, else CurrentLevel.
class RecordingLevelHolder : public fr::Component, public LevelHolder {
 public:
  bool TestLevel = false;
  bool SurpriseLevel = false;
  int SurpriseLevelIndex = 0;
  int handlerCalls = 0;
  std::vector<int> timer;

  fr::GameObject* Active() const {
    const int index = SurpriseLevel ? SurpriseLevelIndex : Constants::CurrentLevel;
    if (index < 0 || index >= transform().childCount()) return nullptr;
    return &transform().GetChild(index)->gameObject();
  }
  void LevelsHandler() override { ++handlerCalls; }
  void EnableSpecificLevel() override {
    if (fr::GameObject* level = Active()) level->SetActive(true);
  }
  void DisableSpecificLevel() override {
    if (fr::GameObject* level = Active()) level->SetActive(false);
  }
  void SetTimer(bool state) override { timer.push_back(state ? 1 : 0); }
  bool IsSurpriseLevel() const override { return SurpriseLevel; }
  int SurpriseIndex() const override { return SurpriseLevelIndex; }
  bool IsTestLevel() const override { return TestLevel; }

  static void Register() {
    fr::TypeRegistry& reg = fr::TypeRegistry::Get();
    if (reg.Find<RecordingLevelHolder>()) return;
    reg.Register<RecordingLevelHolder>("RecordingLevelHolder")
        .Field("TestLevel", &RecordingLevelHolder::TestLevel)
        .Field("SurpriseLevel", &RecordingLevelHolder::SurpriseLevel)
        .Field("SurpriseLevelIndex", &RecordingLevelHolder::SurpriseLevelIndex)
        .Op("LevelsHandler", &RecordingLevelHolder::LevelsHandler)
        .Op("EnableSpecificLevel", &RecordingLevelHolder::EnableSpecificLevel)
        .Op("DisableSpecificLevel", &RecordingLevelHolder::DisableSpecificLevel)
        .Op("SetTimer", &RecordingLevelHolder::SetTimer);
  }
};

// A vehicle spawn point that counts the on-road routes it was asked to draw.
class RecordingSpawnPoint : public fr::Component, public OnRoadRoute {
 public:
  int shown = 0;
  void ShowNavigation() override { ++shown; }
  void HideNavigation() override {}

  static void Register() {
    fr::TypeRegistry& reg = fr::TypeRegistry::Get();
    if (reg.Find<RecordingSpawnPoint>()) return;
    reg.Register<RecordingSpawnPoint>("RecordingSpawnPoint").Op("ShowNavigation", &RecordingSpawnPoint::ShowNavigation);
  }
};

// The objects of one mission scene.
struct Mission {
  GameManager* gm = nullptr;
  RecordingLevelHolder* levels = nullptr;
  LevelManager* holder = nullptr;       // instead of `levels` when the game's holder is used
  std::vector<TimeManager*> timers;     // one per level with the game's holder
  fr::GameObject* spawn = nullptr;
  std::vector<fr::GameObject*> trucks;
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_ = std::make_unique<GameSandbox>("fr_game_fire_gm_");
    dir_ = sandbox_->dir;
    RegisterGameManagerTypes(fr::TypeRegistry::Get());
    RecordingLevelHolder::Register();
    RecordingSpawnPoint::Register();
    RegisterLevelLayoutTypes(fr::TypeRegistry::Get());

    config_ = sandbox_->config;
    defaults_ = RemoteValues::DefaultTable();

    world_ = sandbox_->MakeWorld();
    world_->UseVirtualClock(fr::WallTime(std::chrono::seconds(1907755200)));
    fr::Services::Install(*world_);
    remote_ = world_->CreateObject("RemoteValues")->AddComponent<RemoteValues>();
    fr::ProgressionAnalytics::Of(*world_).Initialize();
    world_->RegisterScene(Constants::LoadingScene, fr::SceneFromFunction([](fr::World&) {}));
    for (int mode : {1, 2})
      world_->RegisterScene(Constants::GameSceneFor(mode), fr::SceneFromFunction([this](fr::World& w) { Build(w); }));
  }

  void TearDown() override {
    world_.reset();
    config_.reset();
    sandbox_.reset();
  }

  fr::World& world() { return *world_; }
  fr::AnalyticsLog& analytics() { return fr::AnalyticsLog::Of(*world_); }
  int Events(const std::string& name) { return analytics().Count("analytics", name); }
  fr::PreferenceStore& prefs() { return fr::PreferenceStore::Of(*world_); }
  fr::AdMediation& ads() { return fr::AdMediation::Of(*world_); }

  // Replaces one remote default.
  void SetRemote(const std::string& key, fr::RemoteConfigService::Scalar value) {
    for (auto& [k, v] : defaults_)
      if (k == key) v = value;
    config_->SetDefaults(defaults_);
  }

  // The facade and a ready analytics set-up (events are recorded from now on).
  void MakeFacadeAndAnalytics() {
    world_->CreateObject("Facade")->AddComponent<MasterAdsWrapper>();
    world_->CreateObject("Firebase")->AddComponent<FireBaseInitialization>();
    world_->Step(1.0 / 60.0);
    world_->Step(1.0 / 60.0);
    ASSERT_TRUE(FireBaseInitialization::firebaseInitialized);
  }
  // A mediation wrapper whose SDK has initialised and whose adverts are loaded.
  void MakeReadyWrapper() {
    auto* w = world_->CreateObject("Ads")->AddComponent<MaxAdsManagerWrapper>();
    w->initialize(true);
    for (int k = 0; k < 2; ++k) world_->Step(1.0);
    ASSERT_TRUE(w->InitSucceded);
  }
  // Steps until the advert on screen has ended (and one more frame for the reward step).
  void FinishAd() {
    for (int k = 0; k < 600 && !ads().CurrentAd(); ++k) world_->Step(0.1);
    for (int k = 0; k < 600 && ads().CurrentAd(); ++k) world_->Step(0.1);
    world_->Step(0.1);
  }

  // Steps while an advert is on screen.
  void DrainAds() {
    for (int k = 0; k < 600 && ads().CurrentAd(); ++k) world_->Step(0.1);
  }

  // Loads "Gameplay<mode>" at `level` with `levelCount` levels; the controller has run its first
  // frame and the selected truck is spawned.
  Mission& Start(int mode, int level, int levelCount = 10) {
    Constants::CurrentMode = mode;
    Constants::CurrentLevel = level;
    levelCount_ = levelCount;
    world_->LoadScene(Constants::GameSceneFor(mode));
    world_->Step(1.0 / 60.0);  // the scene switch
    world_->Step(1.0 / 60.0);  // first frames
    if (mission_.gm && mission_.spawn && !realSpawn_) mission_.gm->SpawnCharacter(mission_.spawn);
    return mission_;
  }
  // Game time in frames of 0.02 s.
  void Run(double seconds) { world_->RunFor(seconds, 0.02); }

  // The next build uses the game's level holder with a 100 s timer in every level.
  bool realHolder_ = false;
  // The next build places the game's CharacterSpawn (with its route line) instead of a recorder;
  // it spawns the truck itself in its first frame.
  bool realSpawn_ = false;
  // Surprise-level holder settings applied by the next build.
  bool surpriseHolder_ = false;
  int surpriseIndex_ = 0;

 private:
  void Build(fr::World& w) {
    mission_ = Mission();
    fr::GameObject* holder = w.CreateObject("Levels");
    if (realHolder_) {
      mission_.holder = holder->AddComponent<LevelManager>();
      mission_.holder->SurpriseLevel = surpriseHolder_;
    } else {
      mission_.levels = holder->AddComponent<RecordingLevelHolder>();
      mission_.levels->SurpriseLevel = surpriseHolder_;
      mission_.levels->SurpriseLevelIndex = surpriseIndex_;
    }
    for (int i = 0; i < levelCount_; ++i) {
      fr::GameObject* level = w.CreateObject("Level " + std::to_string(i), holder);
      if (realHolder_) {
        auto* timer = level->AddComponent<TimeManager>();
        timer->TotalSeconds = 100.0f;
        mission_.timers.push_back(timer);
      }
      level->SetActive(false);
    }

    fr::GameObject* trucks = w.CreateObject("Trucks");
    for (int i = 0; i < 4; ++i) {
      fr::GameObject* truck = w.CreateObject("Truck " + std::to_string(i), trucks);
      truck->AddComponent<fr::RigidBody>();
      truck->SetActive(false);
      mission_.trucks.push_back(truck);
    }
    mission_.spawn = w.CreateObject("Spawn");
    mission_.spawn->transform().SetPosition({10.0f, 0.0f, 5.0f});
    if (realSpawn_) {
      // Built inactive so that its references are set before it starts, as in a scene file.
      mission_.spawn->SetActive(false);
      auto* spawn = mission_.spawn->AddComponent<CharacterSpawn>();
      fr::GameObject* line = w.CreateObject("OnRoadLine", mission_.spawn);
      spawn->lineR = line->AddComponent<fr::LineRenderer>();
      line->SetActive(false);
      mission_.spawn->SetActive(true);
    } else {
      mission_.spawn->AddComponent<RecordingSpawnPoint>();
    }

    fr::GameObject* root = w.CreateObject("GameManager");
    GameManager* gm = root->AddComponent<GameManager>();
    mission_.gm = gm;
    gm->LevelManagerObject = holder;
    gm->CharacterHolder = trucks;
    gm->PanelDelay = 1.0f;
    auto panel = [&w](const char* name, bool active) {
      fr::GameObject* o = w.CreateObject(name);
      o->SetActive(active);
      return o;
    };
    gm->RCCCamera = panel("VehicleCamera", true);
    fr::GameObject* miniMapRoot = panel("MiniMapRoot", false);
    gm->MiniMap = w.CreateObject("MiniMap", miniMapRoot);
    gm->MiniMap->AddComponent<fr::RectTransform>();
    gm->GamePlay = panel("GamePlay", true);
    gm->RCCCanvas = panel("RCCCanvas", true);
    gm->FPSCanvas = panel("FPSCanvas", false);
    gm->InstructionsPanel = panel("Instructions", false);
    gm->InstructionText = w.CreateObject("InstructionText")->AddComponent<fr::Text>();
    gm->FadeTransitionObject = panel("Fade", false);
    gm->LevelCompletePanel = panel("LevelComplete", false);
    gm->LevelFailPanel = panel("LevelFail", false);
    gm->RateUsPanel = panel("RateUs", false);
    gm->NextLevelButton = panel("Next", false);
    gm->MoreGamesButton = panel("MoreGames", false);
    gm->LevelCompleteTitle = w.CreateObject("Title")->AddComponent<fr::Text>();
    gm->RewardCoinsText = w.CreateObject("RewardCoins")->AddComponent<fr::Text>();
    gm->CoinsText = w.CreateObject("Coins")->AddComponent<fr::Text>();
    gm->FireHealthBG = panel("FireHealthBG", false);
    gm->FireSlider = w.CreateObject("FireSlider")->AddComponent<fr::Slider>();
    gm->ExtinguishUIParticles = panel("ExtinguishUI", false);
    gm->VictoryParticles = panel("Victory", false);

    // On-foot roles.
    gm->FPSPlayer = panel("FPSPlayer", false);
    gm->FPSPlayer->AddComponent<fr::RigidBody>()->SetKinematic(true);
    gm->FPSPlayerCharacter = w.CreateObject("FireFighter", gm->FPSPlayer.Get());
    gm->RotateFPSPlayer = true;
    gm->FireFighterCamera = panel("FireFighterCamera", true);
    gm->PickUpExtinguisher = panel("PickUpExtinguisher", false);
    gm->TPSExtinguisher = panel("TPSExtinguisher", false);
    fr::GameObject* spray = w.CreateObject("Spray");
    gm->ExtinguisherParticles = spray->AddComponent<fr::ParticleSystem>();
    gm->ExtinguisherParticles->playOnAwake = false;
    spray->AddComponent<fr::BoxCollider>()->isTrigger = true;
    gm->AxeInHand = panel("Axe", false);
    gm->AxeInHand->AddComponent<fr::BoxCollider>()->isTrigger = true;
    gm->HosePipeFront = panel("HoseFront", false);
    gm->HoseWaterParticles = panel("HoseWater", false);
    gm->SprayButton = panel("SprayButton", false);
    gm->WaterButton = panel("WaterButton", false);
    gm->AxeButton = panel("AxeButton", false);
    gm->RCTruckWater = panel("RCTruckWater", false);
    gm->FireFighterInstruction = "EXTINGUISH THE FIRE";
    gm->PipeFireFighterInstruction = "USE THE HOSE";
    gm->AxeInstruction = "BREAK THE DOOR";
  }

  std::unique_ptr<GameSandbox> sandbox_;
  std::filesystem::path dir_;
  std::shared_ptr<fr::RemoteConfigService> config_;
  fr::RemoteConfigService::Defaults defaults_;
  std::unique_ptr<fr::World> world_;
  RemoteValues* remote_ = nullptr;
  Mission mission_;
  int levelCount_ = 10;

 protected:
  RemoteValues& remote() { return *remote_; }
};

}  // namespace game::test
