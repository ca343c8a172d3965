/*
 * Ties the top banner to this component's active state by calling the mediation wrapper directly;
 * when the wrapper is absent the switch is only logged as an error and not tried again.
 */
#include "game/ads/BannerHandler.h"

#include "engine/core/Log.h"
#include "game/ads/MaxAdsManagerWrapper.h"

namespace game {
namespace {
constexpr const char* kMissing = "AdsManagerWrapper.Instance Is Not Initialized!!!!!!";
}

void BannerHandler::OnEnable() {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->HideBanner();
  else
    fr::Log::Error(kMissing);
}

void BannerHandler::OnDisable() {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  else
    fr::Log::Error(kMissing);
}

}  // namespace game
