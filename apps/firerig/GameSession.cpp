#include "apps/firerig/GameSession.h"

#include <filesystem>

#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/SceneFile.h"
#include "engine/device/Device.h"
#include "engine/services/AssetPackDelivery.h"
#include "engine/services/RemoteConfigService.h"
#include "game/GameSetup.h"
#include "game/core/Constants.h"

namespace fr::app {

GameSession::GameSession(SessionConfig config) : config_(std::move(config)) {
  if (!config_.app) config_.app = std::make_shared<AppContext>();
  Start(config_.clockStart);
}

GameSession::~GameSession() = default;

void GameSession::Start(std::optional<WallTime> clockStart) {
  world_ = std::make_unique<World>(config_.app);
  world_->random().Seed(config_.seed);
  if (config_.headless) {
    world_->UseVirtualClock(clockStart.value_or(std::chrono::system_clock::now()), config_.utcOffsetMinutes);
    // Fetches finish inside the call, so a headless run sees them at the same frame every time.
    RemoteConfigService::Of(*world_).SetRunInline(true);
    // So do content pack retrievals.
    AssetPackDelivery::Of(*world_).SetRunInline(true);
    // Headless runs never start a browser; the address only goes to the log.
    Device::SetUrlLauncher(&Device::LogOnlyLauncher);
  }
  std::string first = config_.firstScene;
  if (!config_.sceneFile.empty()) {
    first = std::filesystem::path(config_.sceneFile).stem().string();
    world_->RegisterScene(first, fr::LoadSceneFile(config_.sceneFile));
  }
  game::SetUpGame(*world_, first);
}

void GameSession::Restart() {
  WallTime now = world_->clock().NowUtc();
  world_.reset();
  game::Constants::ResetRuntime();
  config_.app->Remove<RemoteConfigService>();
  Device::ClearQuitRequest();
  PreferenceStore::OpenIn(*config_.app, PreferenceStore::Of(*config_.app).File());
  Start(now);
}

}  // namespace fr::app
