/*
 * Gives screens one entry point for adverts, analytics events and panel switching. Advert calls
 * look up the mediation wrapper at the moment of use and are passed on; when it is absent the
 * error is logged. The facade keeps no advert state of its own, but the wrapper reaches back
 * through Instance to switch BannerBar, so the two objects depend on each other.
 */
#include "game/ads/MasterAdsWrapper.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/MissionController.h"

namespace game {
namespace {

constexpr const char* kNoWrapper = "AdsManagerWrapper.Instance Is Not Initialized!!!!!!";

// The mediation wrapper, or nullptr after logging its error.
MaxAdsManagerWrapper* Wrapper() {
  MaxAdsManagerWrapper* w = MaxAdsManagerWrapper::Instance.Get();
  if (!w) fr::Log::Error(kNoWrapper);
  return w;
}

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance.Get())
    sound->PlayButtonSound();
  else
    fr::Log::Error("SoundManager Not Initialized");
}

}  // namespace

void MasterAdsWrapper::OnCreate() {
  // A false result means another facade already holds Instance, so this one must not be marked to
  // survive scene loads.
  if (!world().KeepSingleInstance(*this, Instance)) return;
  world().DontDestroyOnLoad(&gameObject());
}

void MasterAdsWrapper::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void MasterAdsWrapper::ShowInterstitial() {
  // The delay and readiness tests lie in the wrapper, so a call may end without an advert.
  if (MaxAdsManagerWrapper* w = Wrapper()) w->ShowInterstitial();
}

void MasterAdsWrapper::ShowRewardedVideo(std::function<void()> _Reward) {
  MaxAdsManagerWrapper* w = Wrapper();
  // A missing wrapper, an SDK that is not initialised and an advert that is not loaded all end at
  // the notifier panel, and _Reward is then discarded without being called.
  if (w && w->IsRewardedVideoAvailable()) {
    w->ShowRewardedVideo(std::move(_Reward));
    return;
  }
  if (NoRewardedNotifierPanel) NoRewardedNotifierPanel->SetActive(true);
}

void MasterAdsWrapper::ShowBanner() {
  if (MaxAdsManagerWrapper* w = Wrapper()) w->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
}

void MasterAdsWrapper::HideBanner() {
  if (MaxAdsManagerWrapper* w = Wrapper()) w->HideBanner();
}

void MasterAdsWrapper::ShowRectBanner() {
  if (MaxAdsManagerWrapper* w = Wrapper()) w->ShowRectBanner(MaxAdsManagerWrapper::BannerPosition::BottomLeft);
}

void MasterAdsWrapper::HideRectBanner() {
  if (MaxAdsManagerWrapper* w = Wrapper()) w->HideRectBanner();
}

void MasterAdsWrapper::ShowRewardedInterStitialHandler() {
  if (MissionController* controller = MissionController::Current()) controller->GiveLevelCompleteReward(1);
}

void MasterAdsWrapper::ShowAppOpen() {}

void MasterAdsWrapper::FirebaseLogEvent(const std::string& Message) {
  // This tests only that the object exists; LogEvent itself drops the event until the dependency
  // check has succeeded.
  if (FireBaseInitialization* analytics = FireBaseInitialization::Instance.Get())
    analytics->LogEvent(Message);
  else
    fr::Log::Error("FireBaseInitialization.Instance Is Not Initialized!!!");
}

void MasterAdsWrapper::ShowPanel(fr::Ref<fr::GameObject> panel) {
  // The sound does not depend on the panel, so a button with no panel assigned still clicks.
  PlayButtonSound();
  if (panel) panel->SetActive(true);
}

void MasterAdsWrapper::HidePanel(fr::Ref<fr::GameObject> panel) {
  PlayButtonSound();
  if (panel) panel->SetActive(false);
}

}  // namespace game
