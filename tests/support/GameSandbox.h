#pragma once
// A fresh game state for one test: the engine sandbox (its own folders and application context)
// with every game static reset (run-time Constants, Instance handles, the mission-controller
// registry) and an inline remote-configuration service with the registered defaults installed in
// the context. Worlds made with MakeWorld() use the context.
#include <memory>
#include <string>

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
#include "game/frontend/BundlesRetriever.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/LevelManager.h"
#include "game/missions/fire/ParkingPoint.h"
#include "game/missions/fire/TimeManager.h"
#include "game/missions/robo/combat/EnemyManager.h"
#include "game/missions/robo/refugees/RefugeeCharacter.h"
#include "tests/support/Sandbox.h"

namespace game::test {

class GameSandbox : public fr::test::Sandbox {
 public:
  // `prefix` names the temporary folder (made unique per process and sandbox).
  explicit GameSandbox(const std::string& prefix) : Sandbox(prefix) {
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
    EnemyManager::Instance.Reset();
    RefugeeCharacter::Instance.Reset();
    BundlesRetriever::ResetStatics();

    config = std::make_shared<fr::RemoteConfigService>(dir / "config", fr::Settings::SharedOf(*app));
    config->SetRunInline(true);
    config->SetDefaults(RemoteValues::DefaultTable());
    app->Install(config);
  }
  ~GameSandbox() override { config.reset(); }

  std::shared_ptr<fr::RemoteConfigService> config;
};

}  // namespace game::test
