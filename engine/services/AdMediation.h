#pragma once
// The ad-mediation SDK, simulated offline: consent, SDK key, test devices and initialisation;
// interstitial, rewarded and app-open adverts loaded, tested and shown by ad-unit identifier;
// banners and rectangle banners (MRec) at nine anchors. Every delay runs on the world's real
// time (a shown advert stops game time), every notification is delivered on the main thread in
// this system's input step of a frame after the call that caused it, and every revenue is drawn
// from a source seeded by the world's seed. Main thread only.
//
// A shown advert is modelled for the window (CurrentAd, CloseShownAd); with auto-close on (the
// default, for headless runs) it ends by itself with the chosen outcome.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/ServiceQueue.h"

namespace fr {

class AdMediation final : public WorldSystem {
 public:
  enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
  enum class AdEvent { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, RevenuePaid, RewardReceived };
  // How a headless rewarded advert ends: watched to the end, or closed at half of its duration.
  enum class RewardedOutcome { Watched, ClosedEarly };
  enum class BannerPosition {
    TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, BottomLeft, BottomCenter, BottomRight
  };

  // Error codes carried by LoadFailed and DisplayFailed.
  static constexpr int ErrorNoFill = 204;
  static constexpr int ErrorNotInitialized = -1;
  static constexpr int ErrorEmptyAdUnit = -2;
  static constexpr int ErrorNotReady = -3;
  static constexpr int ErrorAlreadyShowing = -4;

  // One notification; fields that do not apply to the event are empty or 0.
  struct Notification {
    AdEvent event = AdEvent::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    std::string adFormat;   // FormatLabel(format)
    double revenue = 0.0;   // US dollars, of this impression
    int errorCode = 0;
    std::string errorMessage;
    std::string rewardLabel;
    int rewardAmount = 0;
  };
  using Handler = std::function<void(const Notification&)>;
  using SubscriptionId = uint64_t;

  // The full-screen advert on screen, for the window to draw.
  struct ShownAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    double durationSeconds = 0.0;
    double secondsLeft = 0.0;  // the countdown, 0 once it ran out
    bool closable = false;     // CloseShownAd would end it now
    bool finished = false;     // the countdown ran out (a rewarded advert has paid)
  };

  // A banner or rectangle banner, for the window to draw as a bar at its anchor.
  struct BannerState {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    BannerPosition position = BannerPosition::TopCenter;
    bool visible = false;
    bool loaded = false;
    std::map<std::string, std::string> extraParameters;
    // The extra parameter "adaptive_banner" is "true".
    bool Adaptive() const;
  };

  // The world's simulator, created on first use (see AnalyticsLog::Of for when).
  static AdMediation& Of(World& world);
  // Reads its simulation settings now: "ads.init_delay_seconds" (1), "ads.load_latency_seconds" (1),
  // "ads.interstitial_seconds" (5), "ads.interstitial_closable_after_seconds" (3),
  // "ads.rewarded_seconds" (15), "ads.rewarded_closable_after_seconds" (0),
  // "ads.app_open_seconds" (5), "ads.app_open_closable_after_seconds" (2),
  // "ads.banner_refresh_seconds" (30, 0 = never), "ads.fill" (true),
  // "ads.rewarded_outcome" ("watched" or "closed_early"), "ads.auto_close" (true),
  // "ads.pause_game" (true), "ads.pause_app" (true), "ads.network_name" ("FireRig Test Network").
  explicit AdMediation(World& world);

  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC".
  static const char* FormatLabel(AdFormat format);
  // "TopLeft" ... "BottomRight".
  static const char* PositionName(BannerPosition position);

  // ---- SDK set-up ----
  void SetHasUserConsent(bool consent) { consent_ = consent; }
  bool HasUserConsent() const { return consent_; }
  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  const std::string& SdkKey() const { return sdkKey_; }
  void SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids) { testDevices_ = std::move(ids); }
  const std::vector<std::string>& TestDevices() const { return testDevices_; }
  // Starts initialisation; the SDK-initialised notification follows after the init delay. Without
  // an SDK key it logs the error "Ad mediation cannot initialise: no SDK key is set" and stays
  // uninitialised. Calls while initialising or initialised do nothing.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  // Runs at each completed initialisation (not for subscriptions made after it).
  SubscriptionId SubscribeSdkInitialized(std::function<void()> handler);
  // Runs for every notification of this event and format; each call adds one more subscription.
  SubscriptionId Subscribe(AdFormat format, AdEvent event, Handler handler);
  // Ends a subscription; unknown ids are ignored.
  void Unsubscribe(SubscriptionId id);

  // ---- full-screen adverts (Interstitial, Rewarded, AppOpen) ----
  // Loads the unit: Loaded after the load latency (fill on), LoadFailed with ErrorNoFill (fill
  // off when asked), ErrorNotInitialized or ErrorEmptyAdUnit. A unit already loading, ready or
  // showing is left as it is.
  void LoadAd(AdFormat format, const std::string& adUnitId);
  // Loaded and not yet shown (false before initialisation).
  bool IsAdReady(AdFormat format, const std::string& adUnitId) const;
  // Shows a ready unit: Displayed and RevenuePaid at the next input step, then, when it ends,
  // RewardReceived (a rewarded advert that ran to its end) and Hidden. A unit not ready, or
  // another advert on screen, gets DisplayFailed. A shown unit must be loaded again.
  void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = "");
  // The advert on screen, from ShowAd until it ends or is closed.
  std::optional<ShownAd> CurrentAd() const;
  // The close button: ends the advert on screen at the next input step when it is closable
  // (a rewarded advert closed before its end pays nothing). False when nothing can be closed.
  bool CloseShownAd();

  // ---- banners ----
  // Creates the banner (or moves an existing one) and starts loading it; needs initialisation
  // (else the warning "Ad mediation is not initialised: banner <id> is not created").
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void CreateMRec(const std::string& adUnitId, BannerPosition position);
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
  void SetMRecExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
  // A visible loaded banner pays once per loaded advert (RevenuePaid) and, while visible, loads a
  // new advert every refresh interval. Unknown units log "Ad mediation: banner <id> was not created".
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void ShowMRec(const std::string& adUnitId);
  void HideMRec(const std::string& adUnitId);
  void DestroyBanner(const std::string& adUnitId);
  void DestroyMRec(const std::string& adUnitId);
  // The banner of this format and unit, if created.
  std::optional<BannerState> Banner(AdFormat format, const std::string& adUnitId) const;
  // Every visible banner and rectangle banner.
  std::vector<BannerState> VisibleBanners() const;

  // ---- simulation switches ----
  // Later load requests fill (true) or fail with ErrorNoFill (false).
  void SetFill(bool fill) { fill_ = fill; }
  void SetRewardedOutcome(RewardedOutcome outcome) { outcome_ = outcome; }
  void SetLoadLatency(double seconds);
  void SetInitDelay(double seconds);
  // Length of later-shown adverts of a full-screen format and when their close button works.
  void SetAdDuration(AdFormat format, double seconds, double closableAfterSeconds);
  // true: a shown advert ends by itself (headless); false: it waits for CloseShownAd (window).
  void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }
  // Whether shown adverts close by themselves (SetAutoClose).
  bool autoClose() const { return autoClose_; }
  // true: InitializeSdk logs the warning "Ad mediation initialisation failed (test switch)" and
  // never completes.
  void SetInitializationFails(bool fails) { initFails_ = fails; }
  // Seeds the revenue source; otherwise it is seeded from the world's seed at the first draw.
  void Seed(uint64_t seed);

  void OnInput(World& world) override;

 private:
  using Key = std::pair<AdFormat, std::string>;
  struct Unit {
    enum class State { Idle, Loading, Ready, Showing } state = State::Idle;
    double revenue = 0.0;
    std::string network;
  };
  struct Showing {
    AdFormat format;
    std::string adUnitId;
    std::string placement;
    double duration = 0.0;
    double closableAfter = 0.0;
    double revenue = 0.0;
    std::string network;
    bool displayed = false;
    double shownAt = 0.0;
    bool finished = false;
    bool closeRequested = false;
    double closedAt = 0.0;  // seconds after display at which the close button was taken
    float savedTimeScale = 1.0f;
    bool froze = false;
    bool pausedApp = false;
  };
  struct BannerSlot {
    BannerState state;
    double revenue = 0.0;
    bool loading = false;
    bool impressionCounted = false;
    bool needsRefresh = false;
    uint64_t generation = 0;    // identity of this slot (a re-created unit gets a new one)
    uint64_t refreshToken = 0;  // only the latest scheduled refresh goes ahead
  };
  struct Timing {
    double duration;
    double closableAfter;
  };

  void Notify(Notification n);
  Notification Make(AdEvent event, AdFormat format, const std::string& adUnitId) const;
  void Fail(AdEvent event, AdFormat format, const std::string& adUnitId, int code, std::string message);
  double DrawRevenue(AdFormat format);
  Timing& TimingOf(AdFormat format);
  void Display();
  void Advance();
  void EndShownAd();
  void CreateSlot(AdFormat format, const std::string& adUnitId, BannerPosition position);
  BannerSlot* FindSlot(AdFormat format, const std::string& adUnitId);
  void SetSlotVisible(AdFormat format, const std::string& adUnitId, bool visible);
  void StartSlotLoad(const Key& key);
  void CountImpression(const Key& key, uint64_t generation);
  void ScheduleRefresh(const Key& key);
  BannerSlot* FindSlot(const Key& key, uint64_t generation);

  World& world_;
  ServiceQueue queue_;
  Random random_;
  bool seeded_ = false;

  bool consent_ = false;
  std::string sdkKey_;
  std::vector<std::string> testDevices_;
  bool initializing_ = false;
  bool initialized_ = false;

  double initDelay_;
  double loadLatency_;
  double bannerRefresh_;
  Timing interstitial_, rewarded_, appOpen_;
  bool fill_;
  RewardedOutcome outcome_ = RewardedOutcome::Watched;
  bool autoClose_;
  bool pauseGame_;
  bool pauseApp_;
  bool initFails_ = false;
  std::string networkName_;

  SubscriptionId nextId_ = 1;
  struct Subscription {
    AdFormat format;
    AdEvent event;
    Handler handler;
  };
  std::map<SubscriptionId, Subscription> subscriptions_;
  std::map<SubscriptionId, std::function<void()>> initHandlers_;

  std::map<Key, Unit> units_;
  std::optional<Showing> shown_;
  std::map<Key, BannerSlot> banners_;
  uint64_t nextGeneration_ = 1;
};

}  // namespace fr
