/*
 * Drives the advert SDK for five formats and decides when an advert may appear. Account values are
 * settled in OnCreate, initialize starts the SDK, and OnSdkInitialized sets InitSucceded, which
 * the show methods require, then loads the full-screen formats and subscribes to their events.
 * Closing an advert triggers the next load, a reward event raises a flag that OnUpdate pays out,
 * and each paid impression goes to the revenue services. Two separate timestamps space out the
 * interstitials and the app-open adverts, while AdShown keeps an app-open advert from following
 * another advert.
 */
#include "game/ads/MaxAdsManagerWrapper.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/services/AdAccount.h"
#include "engine/services/AdRevenueAttribution.h"
#include "engine/services/Analytics.h"
#include "engine/services/EventAttribution.h"
#include "engine/services/ServiceSettings.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"

namespace game {
namespace {

using Format = fr::AdMediation::AdFormat;
using Event = fr::AdMediation::AdEvent;

// Placeholder token of the interstitial attribution event until the account setting is given.
constexpr const char* kDefaultInterEventToken = "intads";
// How the ad-revenue attribution service names this mediation.
constexpr const char* kMediationSource = "applovin_max";

// Seconds from `from` to `to`; exact enough for the earliest instant, which an integer
// subtraction of the two would overflow.
double SecondsBetween(fr::WallTime from, fr::WallTime to) {
  using Seconds = std::chrono::duration<double>;
  return Seconds(to.time_since_epoch()).count() - Seconds(from.time_since_epoch()).count();
}

}  // namespace

MaxAdsManagerWrapper::MaxAdsManagerWrapper() {
  // Default-constructed settings give the placeholder account. Each ID starts with exactly the
  // value that ReadAccountSettings later recognises as not filled in.
  const fr::AdAccount account = fr::AdAccount::FromSettings(fr::Settings());
  SdkKey = account.sdkKey;
  InterID = account.interstitialId;
  RewardedID = account.rewardedId;
  BannerID = account.bannerId;
  RectBannerID = account.rectBannerId;
  AppOpenID = account.appOpenId;
  TestDevices = account.testDevices;
  InterEvent = kDefaultInterEventToken;
  WantUpdate();
}

void MaxAdsManagerWrapper::ReadAccountSettings() {
  // A field the scene file left at its placeholder takes the world's setting.
  const fr::Settings& settings = fr::Settings::Of(world());
  const fr::AdAccount placeholder = fr::AdAccount::FromSettings(fr::Settings());
  const fr::AdAccount account = fr::AdAccount::FromSettings(settings);
  // Only a field still equal to its placeholder is replaced, so an ID set in the scene wins over
  // the world's setting. The lambda is generic because the test devices go through the same rule
  // as the IDs.
  auto take = [](auto& field, const auto& unset, const auto& set) {
    if (field == unset) field = set;
  };
  take(SdkKey, placeholder.sdkKey, account.sdkKey);
  take(InterID, placeholder.interstitialId, account.interstitialId);
  take(RewardedID, placeholder.rewardedId, account.rewardedId);
  take(BannerID, placeholder.bannerId, account.bannerId);
  take(RectBannerID, placeholder.rectBannerId, account.rectBannerId);
  take(AppOpenID, placeholder.appOpenId, account.appOpenId);
  take(TestDevices, placeholder.testDevices, account.testDevices);
  // The token is not part of AdAccount, so it is compared with its own default, which also serves
  // as the fallback when the setting is absent.
  if (InterEvent == kDefaultInterEventToken)
    InterEvent = fr::ServiceSettings::Text(settings, "ads.interstitial_event_token", kDefaultInterEventToken);
}

fr::AdMediation& MaxAdsManagerWrapper::Sdk() { return fr::AdMediation::Of(world()); }

template <class Fn>
fr::AdMediation::Handler MaxAdsManagerWrapper::Guarded(Fn fn) {
  // Wraps a handler so that it receives the living wrapper as an argument. The SDK keeps the
  // handler beyond this call, so it captures a Ref and does nothing once the object is gone.
  fr::Ref<MaxAdsManagerWrapper> self(this);
  return [self, fn](const fr::AdMediation::Notification& n) {
    if (MaxAdsManagerWrapper* w = self.Get(); w && w->IsAlive()) fn(*w, n);
  };
}

void MaxAdsManagerWrapper::OnCreate() {
  ReadAccountSettings();
  if (!world().KeepSingleInstance(*this, Instance)) return;
  world().DontDestroyOnLoad(&gameObject());
}

void MaxAdsManagerWrapper::OnDestroy() {
  // The null test covers a world that has no mediation system, where there is nothing to
  // unsubscribe from.
  if (auto* sdk = world().GetSystem<fr::AdMediation>())
    for (auto id : subscriptions_) sdk->Unsubscribe(id);
  subscriptions_.clear();
  if (Instance.Get() == this) Instance.Reset();
}

void MaxAdsManagerWrapper::Log(const std::string& text) {
  fr::Log::Info(text);
  if (_log) _log->SetText(text);
}

// ---------------------------------------------------------------- initialisation

void MaxAdsManagerWrapper::initialize(bool agree) {
  // Consent, the initialisation handler, the key and the test devices are all handed over before
  // InitializeSdk, so the SDK starts with them and its answer finds a listener.
  fr::AdMediation& sdk = Sdk();
  sdk.SetHasUserConsent(agree);
  Log("InitCalled");
  // A second call may change the consent and start the SDK again, but must not add a second
  // handler, or one answer would run OnSdkInitialized twice.
  if (!initHandlerSubscribed_) {
    initHandlerSubscribed_ = true;
    fr::Ref<MaxAdsManagerWrapper> self(this);
    subscriptions_.push_back(sdk.SubscribeSdkInitialized([self] {
      if (MaxAdsManagerWrapper* w = self.Get(); w && w->IsAlive()) w->OnSdkInitialized();
    }));
  }
  sdk.SetSdkKey(SdkKey);
  sdk.SetTestDeviceAdvertisingIdentifiers(TestDevices);
  sdk.InitializeSdk();
}

void MaxAdsManagerWrapper::OnSdkInitialized() {
  InitSucceded = true;
  Log("InitSuccess");
  fr::AdMediation& sdk = Sdk();
  sdk.LoadAd(Format::Interstitial, InterID);
  sdk.LoadAd(Format::Rewarded, RewardedID);
  sdk.LoadAd(Format::AppOpen, AppOpenID);
  // The loads above are repeated on each initialisation, the subscriptions are not: with two
  // revenue handlers one impression would be reported twice.
  if (adHandlersSubscribed_) return;
  adHandlersSubscribed_ = true;
  subscriptions_.push_back(sdk.Subscribe(Format::Interstitial, Event::Hidden, Guarded([](MaxAdsManagerWrapper& w, const auto&) {
    w.OnInterstitialHidden();
  })));
  // Banner formats are included here although they are not loaded above; they are created on their
  // first show and earn revenue too.
  for (Format f : {Format::Rewarded, Format::Banner, Format::MRec, Format::Interstitial, Format::AppOpen})
    subscriptions_.push_back(sdk.Subscribe(f, Event::RevenuePaid, Guarded([](MaxAdsManagerWrapper& w, const auto& n) {
      w.OnAdRevenuePaid(n);
    })));
  subscriptions_.push_back(sdk.Subscribe(Format::Rewarded, Event::Hidden, Guarded([](MaxAdsManagerWrapper& w, const auto&) {
    w.OnRewardedHidden();
  })));
  // The load asked for while an app-open advert is on screen finds its unit busy; the next one
  // is loaded once it has been closed, so that an app-open advert stays loaded.
  subscriptions_.push_back(sdk.Subscribe(Format::AppOpen, Event::Hidden, Guarded([](MaxAdsManagerWrapper& w, const auto&) {
    w.Sdk().LoadAd(Format::AppOpen, w.AppOpenID);
  })));
}

// ---------------------------------------------------------------- interstitials

void MaxAdsManagerWrapper::ShowInterstitial() {
  if (!isDealayCompleteForInterAds() || !InitSucceded) return;
  fr::AdMediation& sdk = Sdk();
  // With nothing loaded, this request only starts a load. TimeForInterAds is untouched, so a later
  // request can show the advert as soon as it is ready.
  if (!sdk.IsAdReady(Format::Interstitial, InterID)) {
    sdk.LoadAd(Format::Interstitial, InterID);
    return;
  }
  const std::string firstDay = fr::PreferenceStore::Of(world()).GetString(Constants::D0AdDateKey, "");
  // Both sides are compared as text, so whatever stores this key must write the local date in the
  // form LocalDateText produces.
  if (firstDay == LocalDateText(world().clock().NowLocal())) {
    if (FireBaseInitialization* analytics = FireBaseInitialization::Instance.Get())
      analytics->LogEvent("D0Impression");
    else
      fr::Log::Error("FireBaseInitialization.Instance Is Not Initialized!!!");
  }
  // Raised before the advert opens, so that the app's next resume is taken as the return from the
  // advert and OnAppPause shows no app-open advert.
  AdShown = true;
  fr::EventAttribution::Of(world()).TrackEvent(InterEvent);
  sdk.ShowAd(Format::Interstitial, InterID);
}

bool MaxAdsManagerWrapper::isDealayCompleteForInterAds() {
  if (!RemoteValues::Instance) {
    fr::Log::Error("RemoteValues.Instance Is Not Initialized!!!");
    return false;
  }
  const int delay = RemoteValues::Instance->GetInterDelay();
  // The comparison is strict: with a delay of 30, exactly 30 seconds still refuses and 30.5
  // passes. The delay is read afresh each time, so a changed remote value applies to the next
  // request.
  return SecondsBetween(TimeForInterAds, world().clock().NowUtc()) > static_cast<double>(delay);
}

void MaxAdsManagerWrapper::setTimeForInterAds() { TimeForInterAds = world().clock().NowUtc(); }
void MaxAdsManagerWrapper::setTime1ForAds() { Time1ForAds = world().clock().NowUtc(); }

void MaxAdsManagerWrapper::ResetTimes() {
  TimeForInterAds = MinDate;
  Time1ForAds = MinDate;
}

void MaxAdsManagerWrapper::OnInterstitialHidden() {
  // The delay runs from the moment the advert is closed, so time spent watching it does not count.
  setTimeForInterAds();
  Sdk().LoadAd(Format::Interstitial, InterID);
}

std::string MaxAdsManagerWrapper::LocalDateText(fr::WallTime local) {
  // Rounding down to whole days drops the time of day: 7 March 2024, 15:30 becomes "2024-03-07".
  // The zero padding matters because the result is compared as text.
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date{day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// ---------------------------------------------------------------- rewarded adverts

bool MaxAdsManagerWrapper::IsRewardedVideoAvailable() {
  if (!InitSucceded) return false;
  return Sdk().IsAdReady(Format::Rewarded, RewardedID);
}

void MaxAdsManagerWrapper::ShowRewardedVideo(std::function<void()> _Reward) {
  // Before initialisation the request is dropped and _Reward is not called;
  // IsRewardedVideoAvailable lets a caller find this out first.
  if (!InitSucceded) return;
  fr::AdMediation& sdk = Sdk();
  if (!rewardHandlerSubscribed_) {
    // One subscription serves every later advert: the handler only raises the flag.
    rewardHandlerSubscribed_ = true;
    subscriptions_.push_back(sdk.Subscribe(Format::Rewarded, Event::RewardReceived,
                                           Guarded([](MaxAdsManagerWrapper& w, const auto&) { w.OnRewardReceived(); })));
  }
  if (!sdk.IsAdReady(Format::Rewarded, RewardedID)) {
    sdk.LoadAd(Format::Rewarded, RewardedID);
    return;
  }
  AdShown = true;
  // Stored only once the advert is known to be ready, directly before it is shown. There is one
  // slot, so a new advert replaces the earlier reward.
  RewardHandle = std::move(_Reward);
  sdk.ShowAd(Format::Rewarded, RewardedID);
}

// The reward is not run inside the SDK's callback. OnUpdate pays it on a later pass, and two
// notifications before that pass still pay once.
void MaxAdsManagerWrapper::OnRewardReceived() { isRewarded = true; }

void MaxAdsManagerWrapper::OnRewardedHidden() { Sdk().LoadAd(Format::Rewarded, RewardedID); }

void MaxAdsManagerWrapper::OnUpdate() {
  if (!isRewarded) return;
  // Cleared before the reward runs, so one flag pays once and a flag raised during the reward is
  // kept for the next update.
  isRewarded = false;
  if (RewardHandle) {
    // A copy: the reward may start another rewarded advert, which replaces RewardHandle.
    std::function<void()> reward = RewardHandle;
    reward();
  }
}

// ---------------------------------------------------------------- banners

void MaxAdsManagerWrapper::ShowBanner(BannerPosition pos) {
  if (!InitSucceded) return;
  // A missing facade costs only the backing bar; the banner itself is still created and shown.
  if (MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get()) {
    if (facade->BannerBar) facade->BannerBar->SetActive(true);
  } else {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
  }
  fr::AdMediation& sdk = Sdk();
  sdk.CreateBanner(BannerID, pos);
  // Set between creation and showing, so the banner already has the parameter when it appears.
  sdk.SetBannerExtraParameter(BannerID, "adaptive_banner", "true");
  sdk.ShowBanner(BannerID);
}

void MaxAdsManagerWrapper::HideBanner() {
  // Before initialisation the backing bar is left as it is too, since the return comes ahead of
  // both steps.
  if (!InitSucceded) return;
  fr::AdMediation& sdk = Sdk();
  if (sdk.Banner(Format::Banner, BannerID)) sdk.HideBanner(BannerID);  // nothing to hide before the first show
  if (MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get()) {
    if (facade->BannerBar) facade->BannerBar->SetActive(false);
  } else {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
  }
}

void MaxAdsManagerWrapper::ShowRectBanner(BannerPosition pos) {
  if (!InitSucceded) return;
  fr::AdMediation& sdk = Sdk();
  sdk.CreateMRec(RectBannerID, pos);
  sdk.ShowMRec(RectBannerID);
}

void MaxAdsManagerWrapper::HideRectBanner() {
  if (!InitSucceded) return;
  fr::AdMediation& sdk = Sdk();
  // The Banner lookup also serves the rectangle format; it finds nothing until the rectangle has
  // been created, and the hide call is then skipped.
  if (sdk.Banner(Format::MRec, RectBannerID)) sdk.HideMRec(RectBannerID);
}

// ---------------------------------------------------------------- app-open adverts

void MaxAdsManagerWrapper::ShowAppOpen() {
  if (!InitSucceded) return;
  // The flag cancels a single app-open advert and is used up here. When the call comes from
  // OnAppPause, Time1ForAds has already been renewed, so the cancelled advert also starts a new
  // delay.
  if (Constants::InAppPressed) {
    Constants::InAppPressed = false;
    return;
  }
  fr::AdMediation& sdk = Sdk();
  if (sdk.IsAdReady(Format::AppOpen, AppOpenID)) sdk.ShowAd(Format::AppOpen, AppOpenID);
  // This load matters when no advert was ready. After a show the unit is busy, and the Hidden
  // handler does the reload.
  sdk.LoadAd(Format::AppOpen, AppOpenID);
}

void MaxAdsManagerWrapper::OnAppPause(bool paused) {
  if (paused) return;
  // After an interstitial the first resume only clears AdShown, and the second reaches the delay
  // test. Returning here also leaves Time1ForAds unchanged.
  if (AdShown) {
    AdShown = false;
    return;
  }
  if (isDealayCompleteForAds()) ShowAppOpen();
}

bool MaxAdsManagerWrapper::isDealayCompleteForAds() {
  if (SecondsBetween(Time1ForAds, world().clock().NowUtc()) > AppOpenDelaySeconds) {
    // The test has a side effect: a true answer restarts the delay, so asking twice in a row gives
    // true, then false. Call it once for each decision.
    setTime1ForAds();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- revenue

void MaxAdsManagerWrapper::OnAdRevenuePaid(const fr::AdMediation::Notification& impression) {
  // Only the analytics event waits for the dependency check; the attribution report below is sent
  // for each paid impression either way.
  if (FireBaseInitialization::firebaseInitialized) {
    const fr::Analytics::Params params = {
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", impression.networkName},
        {"ad_unit_name", impression.adUnitId},
        {"ad_format", impression.adFormat},
        {"value", impression.revenue},
        {"currency", std::string("USD")},
    };
    fr::Analytics::Of(world()).LogEvent("ad_impression", params);
  }
  fr::AdRevenueAttribution::Report report;
  report.source = kMediationSource;
  report.network = impression.networkName;
  report.revenue = impression.revenue;
  // As in the analytics event, the currency is fixed text and the revenue figure is passed on
  // without conversion.
  report.currency = "USD";
  report.adUnit = impression.adUnitId;
  report.placement = impression.placement;
  report.callbackParams = {{"ad_unit", impression.adUnitId}, {"ad_type", impression.adFormat}};
  fr::AdRevenueAttribution::Of(world()).TrackAdRevenue(report);
}

}  // namespace game
