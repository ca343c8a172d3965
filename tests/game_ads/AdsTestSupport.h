#pragma once
// Shared by the ads tests: a private data folder and save file per test, a world with the service
// simulators on a virtual clock, the remote defaults registered, and every static reset.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/Services.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RemoteValues.h"
#include "tests/support/GameSandbox.h"

namespace game::test {

using Ads = fr::AdMediation;
using Format = Ads::AdFormat;
using AdEvent = Ads::AdEvent;

// 2030-06-15T12:00:00Z.
inline fr::WallTime Noon() { return fr::WallTime(std::chrono::seconds(1907755200)); }
inline fr::WallTime At(int hour, int minute, int second) {
  return Noon() + std::chrono::hours(hour - 12) + std::chrono::minutes(minute) + std::chrono::seconds(second);
}

// A mission controller that records what it was asked to pay.
class RecordingController : public fr::Component, public MissionController {
 public:
  std::vector<int> rewards;
  int rewardTimes = 0;
  void GiveLevelCompleteReward(int multiplier) override { rewards.push_back(multiplier); }
  void GiveRewardTime() override { ++rewardTimes; }
  void LevelComplete() override {}
  void GameOver() override {}
  void FillFireSlider(float) override {}
  FireDisplay FireDisplayParts() const override { return {}; }
  fr::GameObject* MissionDrone() const override { return nullptr; }
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_ = std::make_unique<GameSandbox>("fr_game_ads_");
    dir_ = sandbox_->dir;
    config_ = sandbox_->config;
    world_ = sandbox_->MakeWorld();
    world_->UseVirtualClock(Start(), UtcOffsetMinutes());
    fr::Services::Install(*world_);
    remote_ = world_->CreateObject("RemoteValues")->AddComponent<RemoteValues>();
  }

  void TearDown() override {
    world_.reset();
    config_.reset();
    sandbox_.reset();
  }

  // Where the virtual clock starts (UTC) and the local offset; tests may override.
  virtual fr::WallTime Start() const { return Noon(); }
  virtual int UtcOffsetMinutes() const { return 0; }

  fr::World& world() { return *world_; }
  Ads& ads() { return Ads::Of(*world_); }
  fr::AnalyticsLog& analytics() { return fr::AnalyticsLog::Of(*world_); }
  int Events(const std::string& name) { return analytics().Count("analytics", name); }
  int Attributions() { return analytics().Count("attribution", "event"); }
  int RevenueReports() { return analytics().Count("ad_revenue", "ad_revenue"); }
  fr::WallTime Now() { return world_->clock().NowUtc(); }

  // Registers "InterDelay" and every other default, with "InterDelay" replaced.
  void SetInterDelay(int seconds) {
    auto defaults = RemoteValues::DefaultTable();
    for (auto& [key, value] : defaults)
      if (key == remote_->InterDelay) value = std::int64_t{seconds};
    config_->SetDefaults(defaults);
  }

  // Whole-second frames until the clock reads `when` (one last shorter frame when needed).
  void AdvanceTo(fr::WallTime when) {
    while (Now() < when) {
      const double left = std::chrono::duration<double>(when - Now()).count();
      world_->Step(left < 1.0 ? left : 1.0);
    }
  }
  // Frames of `dt` until `done()` holds; false (a test failure) after `limit` seconds without it.
  bool StepUntil(const std::function<bool()>& done, double dt = 0.1, double limit = 120.0) {
    for (double spent = 0.0; !done(); spent += dt) {
      if (spent > limit) {
        ADD_FAILURE() << "condition not reached within " << limit << " s";
        return false;
      }
      world_->Step(dt);
    }
    return true;
  }
  // Runs the full-screen advert that was just asked for to its end (false when none came).
  bool RunShownAd(double dt = 0.5) {
    return StepUntil([this] { return ads().CurrentAd().has_value(); }, dt, 5.0) &&
           StepUntil([this] { return !ads().CurrentAd().has_value(); }, dt);
  }
  // Whole-second frames.
  void Seconds(int n) {
    for (int k = 0; k < n; ++k) world_->Step(1.0);
  }

  MaxAdsManagerWrapper* MakeWrapper() {
    return world_->CreateObject("Ads")->AddComponent<MaxAdsManagerWrapper>();
  }
  MasterAdsWrapper* MakeFacade() { return world_->CreateObject("Facade")->AddComponent<MasterAdsWrapper>(); }
  // A wrapper whose SDK has initialised and whose three adverts are loaded (2 s of real time).
  MaxAdsManagerWrapper* ReadyWrapper() {
    MaxAdsManagerWrapper* w = MakeWrapper();
    w->initialize(true);
    Seconds(2);
    EXPECT_TRUE(w->InitSucceded);
    EXPECT_TRUE(ads().IsAdReady(Format::Interstitial, w->InterID));
    return w;
  }
  // A set-up object whose dependency answer has arrived.
  FireBaseInitialization* ReadyAnalytics() {
    auto* setup = world_->CreateObject("Firebase")->AddComponent<FireBaseInitialization>();
    world_->Step(1.0 / 60.0);
    world_->Step(1.0 / 60.0);
    EXPECT_TRUE(FireBaseInitialization::firebaseInitialized);
    return setup;
  }
  // Counts notifications of one format and event from now on.
  std::shared_ptr<int> Count(Format format, AdEvent event) {
    auto n = std::make_shared<int>(0);
    ads().Subscribe(format, event, [n](const Ads::Notification&) { ++*n; });
    return n;
  }

  std::unique_ptr<GameSandbox> sandbox_;
  std::filesystem::path dir_;
  std::shared_ptr<fr::RemoteConfigService> config_;
  std::unique_ptr<fr::World> world_;
  RemoteValues* remote_ = nullptr;
};

}  // namespace game::test
