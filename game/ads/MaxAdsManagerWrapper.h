#pragma once
// The only component that talks to the ad-mediation SDK: initialises it, keeps an interstitial, a
// rewarded and an app-open advert loaded, shows them under the game's delay rules, shows and hides
// the top banner and the rectangle banner, pays a rewarded advert's reward on its own per-frame
// step, shows an app-open advert when the player returns to the game, and reports paid
// impressions and shown interstitials. One object for the process.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Text.h"

namespace game {

class MaxAdsManagerWrapper : public fr::Component {
 public:
  using BannerPosition = fr::AdMediation::BannerPosition;

  // The wrapper; set when created (a later duplicate destroys itself).
  static inline fr::Ref<MaxAdsManagerWrapper> Instance;

  // Account key and ad-unit identifiers; each starts at its setting (see fr::AdAccount).
  std::string SdkKey;
  std::string InterID;
  std::string RewardedID;
  std::string BannerID;
  std::string RectBannerID;
  std::string AppOpenID;
  // Advertising identifiers of test phones, handed to the SDK.
  std::vector<std::string> TestDevices;
  // Optional on-screen line that shows the last Log text.
  fr::Ref<fr::Text> _log;

  // The reward of the rewarded advert shown last; kept after it has been paid.
  std::function<void()> RewardHandle;
  // Raised by the SDK's reward notification, consumed by the per-frame step.
  bool isRewarded = false;
  // True once the SDK reported that it is initialised; every show is a no-op before.
  bool InitSucceded = false;
  // Raised when an interstitial or rewarded advert is shown; the next resume lowers it instead
  // of showing an app-open advert.
  bool AdShown = false;
  // Event token sent to event attribution for each interstitial shown; starts at the setting
  // "ads.interstitial_event_token" (6 lower-case letters and digits).
  std::string InterEvent;

  // The earliest instant: nothing was closed or stamped yet.
  static constexpr fr::WallTime MinDate = fr::WallTime::min();
  // UTC instant the last interstitial was closed (process-wide).
  static inline fr::WallTime TimeForInterAds = MinDate;
  // UTC instant the app-open delay test last passed (process-wide).
  static inline fr::WallTime Time1ForAds = MinDate;
  // Seconds that must pass between two app-open delay tests.
  static constexpr double AppOpenDelaySeconds = 30.0;

  // The account fields hold their placeholders; opts in to the per-frame step.
  MaxAdsManagerWrapper();

  // Gives every account field still at its placeholder the world's setting ("ads.sdk_key",
  // "ads.interstitial_event_token", ...), then keeps the first wrapper alive across scene loads;
  // a duplicate destroys its object.
  void OnCreate() override;
  // Pays a pending reward (once per reward notification) through RewardHandle.
  void OnUpdate() override;
  // On resume: lowers AdShown, or else shows an app-open advert when its delay test passes.
  void OnAppPause(bool paused) override;
  // Ends every SDK subscription; clears Instance when it is still this wrapper.
  void OnDestroy() override;

  // Starts the SDK with the player's consent answer `agree`.
  void initialize(bool agree);
  // Shows a ready interstitial once the delay since the last close has passed (else requests a load).
  void ShowInterstitial();
  // Initialised and a rewarded advert is loaded.
  bool IsRewardedVideoAvailable();
  // Shows a ready rewarded advert; `_Reward` runs at the first per-frame step after the SDK
  // reports the reward. Not ready: a load is requested and nothing is paid.
  void ShowRewardedVideo(std::function<void()> _Reward);
  // Activates the facade's banner bar and shows the adaptive banner at `pos` (initialised only).
  void ShowBanner(BannerPosition pos);
  // Hides the banner and the facade's banner bar (initialised only).
  void HideBanner();
  // Shows the rectangle banner at `pos` (initialised only).
  void ShowRectBanner(BannerPosition pos);
  void HideRectBanner();
  // Shows a ready app-open advert unless InAppPressed was raised (it is lowered instead); a load
  // of the next one is requested either way.
  void ShowAppOpen();
  // More than "InterDelay" seconds passed since the last interstitial was closed.
  bool isDealayCompleteForInterAds();
  // More than 30 s passed since this test last passed; stamps Time1ForAds when it passes.
  bool isDealayCompleteForAds();
  // Store the current UTC time.
  void setTimeForInterAds();
  void setTime1ForAds();
  // Writes `text` to the information log and into _log when set.
  void Log(const std::string& text);

  // Today's local date as the date text stored under "D0AdDate" ("YYYY-MM-DD").
  static std::string LocalDateText(fr::WallTime local);
  // Restores both process-wide times to MinDate.
  static void ResetTimes();

  // Revenue handler: one "ad_impression" event (only while analytics is initialised) and one
  // ad-revenue attribution report per paid impression.
  void OnAdRevenuePaid(const fr::AdMediation::Notification& impression);

 private:
  void ReadAccountSettings();
  fr::AdMediation& Sdk();
  void OnSdkInitialized();
  void OnInterstitialHidden();
  void OnRewardedHidden();
  void OnRewardReceived();
  template <class Fn>
  fr::AdMediation::Handler Guarded(Fn fn);

  std::vector<fr::AdMediation::SubscriptionId> subscriptions_;
  bool initHandlerSubscribed_ = false;
  bool adHandlersSubscribed_ = false;
  bool rewardHandlerSubscribed_ = false;
};

}  // namespace game
