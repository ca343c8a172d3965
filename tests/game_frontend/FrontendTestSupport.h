#pragma once
// Shared by the front-end tests: a fresh game state (GameSandbox), a world with the service
// simulators on a virtual clock, the game's component types, and the front-end statics reset.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/device/Device.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/GameTypes.h"
#include "game/ads/NativeIconHandler.h"
#include "game/frontend/CoinsEffect.h"
#include "game/frontend/RateUsScript.h"
#include "tests/support/GameSandbox.h"

namespace game::test {

class FrontendTest : public ::testing::Test {
 protected:
  FrontendTest() : sandbox_("fr_frontend_") {
    RegisterGameTypes();
    CoinsEffect::Instance.Reset();
    NativeIconHandler::Instance.Reset();
    RateUsScript::PanelShowCount = 0;
    fr::Device::Reset();
    world_ = sandbox_.MakeWorld();
    // 2030-06-15T12:00:00Z, local time one hour ahead.
    world_->UseVirtualClock(fr::WallTime(std::chrono::seconds(1907755200)), 60);
    fr::Services::Install(*world_);
  }
  ~FrontendTest() override {
    world_.reset();
    fr::Device::Reset();
    RateUsScript::PanelShowCount = 0;
  }

  fr::World& world() { return *world_; }
  fr::PreferenceStore& prefs() { return fr::PreferenceStore::Of(*world_); }
  int Events(const std::string& name) { return fr::AnalyticsLog::Of(*world_).Count("analytics", name); }
  // Frames of 1/60 s for `seconds` of real time.
  void Run(double seconds) { world_->RunFor(seconds); }
  void Frame() { world_->Step(1.0 / 60.0); }
  // A child object of `parent`, active or not.
  fr::GameObject* Child(fr::GameObject* parent, const std::string& name, bool active = true) {
    fr::GameObject* o = world_->CreateObject(name);
    o->transform().SetParent(&parent->transform(), false);
    o->SetActive(active);
    return o;
  }
  // An object with a text element.
  fr::Text* MakeText(const std::string& name) { return world_->CreateObject(name)->AddComponent<fr::Text>(); }

  GameSandbox sandbox_;
  std::unique_ptr<fr::World> world_;
};

}  // namespace game::test
