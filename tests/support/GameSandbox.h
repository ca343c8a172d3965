#pragma once
// A fresh game state for one test: its own data folders, an application context with its own
// save file, every game static reset (run-time Constants, Instance handles, the mission-controller
// registry) and an inline remote-configuration service with the registered defaults. Worlds made
// with MakeWorld() use the context. Everything is undone when it ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/services/RemoteConfigService.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/LevelManager.h"
#include "game/missions/fire/ParkingPoint.h"
#include "game/missions/fire/TimeManager.h"

namespace game::test {

class GameSandbox {
 public:
  // `prefix` names the temporary folder (made unique per process and sandbox).
  explicit GameSandbox(const std::string& prefix) {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          (prefix + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
    std::filesystem::create_directories(dir);
    fr::Paths::SetDataDir(dir / "data");
    fr::Paths::SetStateDir(dir / "state");
    fr::PreferenceStore::OpenIn(*app, dir / "prefs.db");
    fr::Settings::Get().Set(LevelManager::EditorSetting, nullptr);
    Constants::ResetRuntime();
    MaxAdsManagerWrapper::ResetTimes();
    MaxAdsManagerWrapper::Instance.Reset();
    MasterAdsWrapper::Instance.Reset();
    RewardPopup::Instance.Reset();
    RemoteValues::Instance.Reset();
    FireBaseInitialization::ResetStatics();
    MissionController::ResetRegistry();
    GameManager::Instance.Reset();
    GameManager::NavigationTarget.Reset();
    TimeManager::Instance.Reset();
    Checkpoints::Instance.Reset();
    ParkingPoint::Instance.Reset();
    SoundManager::Instance.Reset();

    config = std::make_shared<fr::RemoteConfigService>(dir / "config");
    config->SetRunInline(true);
    config->SetDefaults(RemoteValues::DefaultTable());
    fr::RemoteConfigService::SetDefault(config);
  }

  ~GameSandbox() {
    fr::RemoteConfigService::SetDefault(nullptr);
    config.reset();
    fr::Settings::Get().Set(LevelManager::EditorSetting, nullptr);
    
    fr::Paths::SetDataDir({});
    fr::Paths::SetStateDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  GameSandbox(const GameSandbox&) = delete;
  GameSandbox& operator=(const GameSandbox&) = delete;

  // A world on the sandbox's application context.
  std::unique_ptr<fr::World> MakeWorld() const { return std::make_unique<fr::World>(app); }

  std::filesystem::path dir;
  std::shared_ptr<fr::AppContext> app = std::make_shared<fr::AppContext>();
  std::shared_ptr<fr::RemoteConfigService> config;
};

}  // namespace game::test
