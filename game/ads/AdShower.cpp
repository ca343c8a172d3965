/*
 * Turns four flags into calls on the advert facade, through a sequence started on enable and
 * direct calls on disable. The facade is looked up after the wait, so it may still come into being
 * meanwhile.
 */
#include "game/ads/AdShower.h"

#include "engine/core/Log.h"
#include "game/ads/MasterAdsWrapper.h"

namespace game {

void AdShower::OnEnable() { StartSequence(ShowAds()); }

fr::Sequence AdShower::ShowAds() {
  co_await fr::WaitRealtime(DelaySeconds);
  MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get();
  if (!facade) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    co_return;
  }
  if (ShowBanner) facade->ShowBanner();
  if (ShowRectBanner) facade->ShowRectBanner();
  if (ShowIntestitial) facade->ShowInterstitial();
  // Comes last, so with ShowBanner also set the hide request follows the show request.
  if (HideBanner) facade->HideBanner();
}

void AdShower::OnDisable() {
  MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get();
  if (!facade) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  if (ShowRectBanner) facade->HideRectBanner();
  if (HideBanner) facade->ShowBanner();
}

}  // namespace game
