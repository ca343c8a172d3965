/*
 * Simulates an ad-mediation SDK within the world, with delays, made-up revenues and notifications
 * in place of real adverts. Initialisation must finish before LoadAd or ShowAd get past their
 * checks. A full-screen unit then goes from Idle through Loading, Ready and Showing back to Idle,
 * so one load serves one showing. Delayed work waits in queue_, which OnInput runs before Advance
 * moves the current advert along. That advert lives in shown_, which holds one at a time and
 * blocks a second. Outcomes reach the game through Notify, matched by format and event.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/services/ServiceSettings.h"

namespace fr {
namespace {

constexpr uint64_t kSeedSalt = 0x6164736164736164ull;  // keeps revenues apart from the game's draws
// Sums of frame lengths are not exact; a moment this close counts as reached.
constexpr double kTimeSlack = 1e-9;

bool IsFullScreen(AdMediation::AdFormat f) {
  return f == AdMediation::AdFormat::Interstitial || f == AdMediation::AdFormat::Rewarded ||
         f == AdMediation::AdFormat::AppOpen;
}

// An unknown text is reported and then treated as "watched", so a typing slip does not stop the
// simulation.
AdMediation::RewardedOutcome OutcomeSetting(const Settings& settings) {
  const std::string text = ServiceSettings::Text(settings, "ads.rewarded_outcome", "watched");
  if (text == "closed_early") return AdMediation::RewardedOutcome::ClosedEarly;
  if (text != "watched")
    Log::Error("Setting ads.rewarded_outcome must be \"watched\" or \"closed_early\"; \"watched\" is used");
  return AdMediation::RewardedOutcome::Watched;
}

// Negative, infinite and NaN times become 0, which means without delay.
double Sanitised(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

}  // namespace

// Creates the system on first use, so each world has its own adverts and subscriptions.
AdMediation& AdMediation::Of(World& world) {
  if (auto* a = world.GetSystem<AdMediation>()) return *a;
  return world.AddSystem<AdMediation>(world);
}

// Settings are read here, when the system is created, so they must be in place before the first
// call to Of to count.
AdMediation::AdMediation(World& world)
    : world_(world),
      initDelay_(ServiceSettings::Seconds(Settings::Of(world), "ads.init_delay_seconds", 1.0)),
      loadLatency_(ServiceSettings::Seconds(Settings::Of(world), "ads.load_latency_seconds", 1.0)),
      bannerRefresh_(ServiceSettings::Seconds(Settings::Of(world), "ads.banner_refresh_seconds", 30.0)),
      interstitial_{ServiceSettings::Seconds(Settings::Of(world), "ads.interstitial_seconds", 5.0),
                    ServiceSettings::Seconds(Settings::Of(world), "ads.interstitial_closable_after_seconds", 3.0)},
      rewarded_{ServiceSettings::Seconds(Settings::Of(world), "ads.rewarded_seconds", 15.0),
                ServiceSettings::Seconds(Settings::Of(world), "ads.rewarded_closable_after_seconds", 0.0)},
      appOpen_{ServiceSettings::Seconds(Settings::Of(world), "ads.app_open_seconds", 5.0),
               ServiceSettings::Seconds(Settings::Of(world), "ads.app_open_closable_after_seconds", 2.0)},
      fill_(ServiceSettings::Bool(Settings::Of(world), "ads.fill", true)),
      outcome_(OutcomeSetting(Settings::Of(world))),
      autoClose_(ServiceSettings::Bool(Settings::Of(world), "ads.auto_close", true)),
      pauseGame_(ServiceSettings::Bool(Settings::Of(world), "ads.pause_game", true)),
      pauseApp_(ServiceSettings::Bool(Settings::Of(world), "ads.pause_app", true)),
      networkName_(ServiceSettings::Text(Settings::Of(world), "ads.network_name", "FireRig Test Network")) {}

const char* AdMediation::FormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::AppOpen:
      return "APPOPEN";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::MRec:
      return "MREC";
  }
  return "INTER";
}

const char* AdMediation::PositionName(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopLeft:
      return "TopLeft";
    case BannerPosition::TopCenter:
      return "TopCenter";
    case BannerPosition::TopRight:
      return "TopRight";
    case BannerPosition::CenterLeft:
      return "CenterLeft";
    case BannerPosition::Centered:
      return "Centered";
    case BannerPosition::CenterRight:
      return "CenterRight";
    case BannerPosition::BottomLeft:
      return "BottomLeft";
    case BannerPosition::BottomCenter:
      return "BottomCenter";
    case BannerPosition::BottomRight:
      return "BottomRight";
  }
  return "TopCenter";
}

// ---------------------------------------------------------------- set-up and notifications

void AdMediation::InitializeSdk() {
  // A repeated call is ignored both while the delay runs and after it, so the handlers are not
  // called twice.
  if (initialized_ || initializing_) return;
  if (sdkKey_.empty()) {
    Log::Error("Ad mediation cannot initialise: no SDK key is set");
    return;
  }
  if (initFails_) {
    Log::Warning("Ad mediation initialisation failed (test switch)");
    return;
  }
  initializing_ = true;
  queue_.Post(world_, initDelay_, [this] {
    // Both flags change before the handlers run, so a handler can call LoadAd straight away.
    initializing_ = false;
    initialized_ = true;
    // The ids are copied first because a handler may subscribe or unsubscribe, which would disturb
    // a loop over the map itself.
    std::vector<SubscriptionId> ids;
    for (const auto& entry : initHandlers_) ids.push_back(entry.first);
    for (SubscriptionId id : ids) {
      auto it = initHandlers_.find(id);
      if (it != initHandlers_.end() && it->second) it->second();
    }
  });
}

// Only stores the handler: one added after initialisation has finished is not called for it.
AdMediation::SubscriptionId AdMediation::SubscribeSdkInitialized(std::function<void()> handler) {
  const SubscriptionId id = nextId_++;
  initHandlers_[id] = std::move(handler);
  return id;
}

AdMediation::SubscriptionId AdMediation::Subscribe(AdFormat format, AdEvent event, Handler handler) {
  const SubscriptionId id = nextId_++;
  subscriptions_[id] = Subscription{format, event, std::move(handler)};
  return id;
}

// Both kinds of subscription draw ids from nextId_, so an id lives in one map at most and erasing
// from both cannot end someone else's.
void AdMediation::Unsubscribe(SubscriptionId id) {
  subscriptions_.erase(id);
  initHandlers_.erase(id);
}

AdMediation::Notification AdMediation::Make(AdEvent event, AdFormat format, const std::string& adUnitId) const {
  Notification n;
  n.event = event;
  n.format = format;
  n.adUnitId = adUnitId;
  n.adFormat = FormatLabel(format);
  return n;
}

void AdMediation::Notify(Notification n) {
  n.adFormat = FormatLabel(n.format);
  // Taking the ids first also means that a subscription added by a handler does not receive this
  // notification.
  std::vector<SubscriptionId> ids;
  for (const auto& [id, sub] : subscriptions_)
    if (sub.format == n.format && sub.event == n.event) ids.push_back(id);
  for (SubscriptionId id : ids) {
    auto it = subscriptions_.find(id);  // a handler may have ended a later subscription
    if (it != subscriptions_.end() && it->second.handler) it->second.handler(n);
  }
}

void AdMediation::Fail(AdEvent event, AdFormat format, const std::string& adUnitId, int code, std::string message) {
  Notification n = Make(event, format, adUnitId);
  n.errorCode = code;
  n.errorMessage = std::move(message);
  // Goes through the queue instead of calling Notify here, so a handler that retries at once does
  // not recurse into the failing call.
  queue_.Post(world_, 0.0, [this, n] { Notify(n); });
}

void AdMediation::Seed(uint64_t seed) {
  random_.Seed(seed);
  seeded_ = true;
}

double AdMediation::DrawRevenue(AdFormat format) {
  // Seeds on first use unless Seed was called earlier. Deriving the seed from the world's makes
  // the revenues repeat for the same world seed and the same order of loads.
  if (!seeded_) Seed(world_.random().seed() ^ kSeedSalt);
  double low = 0.004, high = 0.02;  // US dollars per impression
  switch (format) {
    case AdFormat::Interstitial:
      break;
    case AdFormat::Rewarded:
      low = 0.008, high = 0.04;
      break;
    case AdFormat::AppOpen:
      low = 0.002, high = 0.01;
      break;
    case AdFormat::Banner:
      low = 0.0002, high = 0.001;
      break;
    case AdFormat::MRec:
      low = 0.0005, high = 0.003;
      break;
  }
  // Spreads the draw over the format's range, then rounds to a millionth of a dollar: for an
  // interstitial, 0.123456 gives 0.005975296, returned as 0.005975.
  const double value = low + (high - low) * random_.Value();
  return std::round(value * 1e6) / 1e6;
}

// Other formats fall through to the interstitial timing, so callers check IsFullScreen first.
AdMediation::Timing& AdMediation::TimingOf(AdFormat format) {
  if (format == AdFormat::Rewarded) return rewarded_;
  if (format == AdFormat::AppOpen) return appOpen_;
  return interstitial_;
}

void AdMediation::SetLoadLatency(double seconds) { loadLatency_ = Sanitised(seconds); }
void AdMediation::SetInitDelay(double seconds) { initDelay_ = Sanitised(seconds); }

// Affects later showings only, since ShowAd copies the timing into the advert it starts.
void AdMediation::SetAdDuration(AdFormat format, double seconds, double closableAfterSeconds) {
  if (!IsFullScreen(format)) return;
  TimingOf(format) = Timing{Sanitised(seconds), Sanitised(closableAfterSeconds)};
}

void AdMediation::OnInput(World& world) {
  // The queue goes first, so an advert displayed by it is already looked at by Advance in the same
  // call.
  queue_.Run(world);
  Advance();
}

// ---------------------------------------------------------------- full-screen adverts

void AdMediation::LoadAd(AdFormat format, const std::string& adUnitId) {
  if (!IsFullScreen(format)) {
    Log::Error(std::string("Ad mediation: ") + FormatLabel(format) + " units load through CreateBanner / CreateMRec");
    return;
  }
  if (adUnitId.empty()) return Fail(AdEvent::LoadFailed, format, adUnitId, ErrorEmptyAdUnit, "the ad unit id is empty");
  if (!initialized_)
    return Fail(AdEvent::LoadFailed, format, adUnitId, ErrorNotInitialized, "the ad-mediation SDK is not initialised");
  const Key key{format, adUnitId};
  Unit& unit = units_[key];
  // A unit that is loading, ready or on screen ignores the request without a notification; the
  // caller hears only of the load that is under way.
  if (unit.state != Unit::State::Idle) return;
  unit.state = Unit::State::Loading;
  // The fill switch is captured at the time of the request, so changing it later does not alter a
  // load in progress.
  const bool fill = fill_;
  queue_.Post(world_, loadLatency_, [this, key, fill] {
    // The unit is looked up again by key because the load completes later, when its state may have
    // changed.
    auto it = units_.find(key);
    if (it == units_.end() || it->second.state != Unit::State::Loading) return;
    Unit& u = it->second;
    if (!fill) {
      // Back to Idle before the notification, so the handler can ask for another load.
      u.state = Unit::State::Idle;
      Notification n = Make(AdEvent::LoadFailed, key.first, key.second);
      n.errorCode = ErrorNoFill;
      n.errorMessage = "No Fill";
      Notify(n);
      return;
    }
    u.state = Unit::State::Ready;
    // Drawn once per load and kept with the unit, so the loaded, displayed, paid and hidden
    // notifications all quote the same amount.
    u.revenue = DrawRevenue(key.first);
    u.network = networkName_;
    Notification n = Make(AdEvent::Loaded, key.first, key.second);
    n.networkName = u.network;
    n.revenue = u.revenue;
    Notify(n);
  });
}

bool AdMediation::IsAdReady(AdFormat format, const std::string& adUnitId) const {
  if (!initialized_) return false;
  auto it = units_.find(Key{format, adUnitId});
  return it != units_.end() && it->second.state == Unit::State::Ready;
}

void AdMediation::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) {
  if (!IsFullScreen(format)) {
    Log::Error(std::string("Ad mediation: ") + FormatLabel(format) + " units show through ShowBanner / ShowMRec");
    return;
  }
  if (!initialized_)
    return Fail(AdEvent::DisplayFailed, format, adUnitId, ErrorNotInitialized, "the ad-mediation SDK is not initialised");
  if (adUnitId.empty()) return Fail(AdEvent::DisplayFailed, format, adUnitId, ErrorEmptyAdUnit, "the ad unit id is empty");
  // shown_ is set as soon as a showing is accepted, so this also refuses a second advert while the
  // first still waits for Display.
  if (shown_) return Fail(AdEvent::DisplayFailed, format, adUnitId, ErrorAlreadyShowing, "another advert is on screen");
  auto it = units_.find(Key{format, adUnitId});
  if (it == units_.end() || it->second.state != Unit::State::Ready)
    return Fail(AdEvent::DisplayFailed, format, adUnitId, ErrorNotReady, "the advert is not loaded");
  it->second.state = Unit::State::Showing;
  const Timing& timing = TimingOf(format);
  Showing s;
  s.format = format;
  s.adUnitId = adUnitId;
  s.placement = placement;
  // Timing, revenue and network are copied, so the showing does not depend on later changes to the
  // unit or the settings.
  s.duration = timing.duration;
  s.closableAfter = timing.closableAfter;
  s.revenue = it->second.revenue;
  s.network = it->second.network;
  shown_ = std::move(s);
  queue_.Post(world_, 0.0, [this] { Display(); });
}

void AdMediation::Display() {
  if (!shown_ || shown_->displayed) return;
  Showing& s = *shown_;
  s.displayed = true;
  // Progress is measured on realtimeSinceStartup, because the time scale is about to be set to
  // zero.
  s.shownAt = world_.time().realtimeSinceStartup;
  if (pauseGame_) {
    // Kept so that EndShownAd can give back the game's own speed, which need not be 1.
    s.savedTimeScale = world_.time().timeScale;
    s.froze = true;
    world_.time().timeScale = 0.0f;
  }
  Notification n = Make(AdEvent::Displayed, s.format, s.adUnitId);
  n.networkName = s.network;
  n.placement = s.placement;
  n.revenue = s.revenue;
  // The advert covers the app: the platform sends the app to the background.
  if (pauseApp_ && !world_.appPaused()) {
    // Remembers that this advert paused the app, so an app that was already paused is not resumed
    // when it ends.
    s.pausedApp = true;
    world_.SetAppPaused(true);
  }
  Notify(n);
  // The revenue notification reuses the same values and follows the displayed one.
  n.event = AdEvent::RevenuePaid;
  Notify(n);
}

void AdMediation::Advance() {
  if (!shown_ || !shown_->displayed) return;
  Showing& s = *shown_;
  const double now = world_.time().realtimeSinceStartup - s.shownAt;
  // A close request freezes the elapsed time at the moment of closing. A 15 s rewarded advert
  // closed at 14.9 s earns nothing even if this runs at 15.1 s.
  const double elapsed = s.closeRequested ? std::min(now, s.closedAt) : now;
  const bool rewarded = s.format == AdFormat::Rewarded;
  // This path returns before the reward: with a duration of 15 s the advert ends at 7.5 s, or
  // sooner when a close was requested.
  if (autoClose_ && rewarded && outcome_ == RewardedOutcome::ClosedEarly && !s.finished) {
    // The simulated player gives up half-way.
    if (s.closeRequested || elapsed + kTimeSlack >= s.duration / 2.0) EndShownAd();
    return;
  }
  if (!s.finished && elapsed + kTimeSlack >= s.duration) {
    // Set before notifying, so the reward is given once even when the advert stays open with
    // automatic closing off.
    s.finished = true;
    if (rewarded) {
      Notification n = Make(AdEvent::RewardReceived, s.format, s.adUnitId);
      n.networkName = s.network;
      n.placement = s.placement;
      n.revenue = s.revenue;
      n.rewardLabel = "reward";
      n.rewardAmount = 1;
      Notify(n);
    }
  }
  // Reads shown_ afresh because the reward handler may have changed it; a close requested there
  // takes effect in this same call.
  if (shown_ && (shown_->closeRequested || (autoClose_ && shown_->finished))) EndShownAd();
}

void AdMediation::EndShownAd() {
  if (!shown_) return;
  // The advert is moved out and its unit set to Idle before anyone is told, so a handler of the
  // hidden notification can load this unit again or show another.
  Showing s = std::move(*shown_);
  shown_.reset();
  auto it = units_.find(Key{s.format, s.adUnitId});
  if (it != units_.end() && it->second.state == Unit::State::Showing) it->second.state = Unit::State::Idle;
  // Game time comes back unless someone set another time scale meanwhile.
  if (s.froze && world_.time().timeScale == 0.0f) world_.time().timeScale = s.savedTimeScale;
  if (s.pausedApp && world_.appPaused()) world_.SetAppPaused(false);
  Notification n = Make(AdEvent::Hidden, s.format, s.adUnitId);
  n.networkName = s.network;
  n.placement = s.placement;
  n.revenue = s.revenue;
  Notify(n);
}

std::optional<AdMediation::ShownAd> AdMediation::CurrentAd() const {
  // An advert with a close request is no longer reported, although shown_ keeps it until Advance
  // ends it.
  if (!shown_ || shown_->closeRequested) return std::nullopt;
  const Showing& s = *shown_;
  const double elapsed = s.displayed ? world_.time().realtimeSinceStartup - s.shownAt : 0.0;
  ShownAd ad;
  ad.format = s.format;
  ad.adUnitId = s.adUnitId;
  ad.placement = s.placement;
  ad.durationSeconds = s.duration;
  ad.secondsLeft = std::max(0.0, s.duration - elapsed);
  // Also computed from the time, as the flag changes only when Advance runs.
  ad.finished = s.finished || (s.displayed && elapsed + kTimeSlack >= s.duration);
  // Finishing always allows closing, even if closableAfter is longer than the duration. With 5 s
  // and closable after 3 s, closing is possible from 3 s on.
  ad.closable = s.displayed && (ad.finished || elapsed + kTimeSlack >= s.closableAfter);
  return ad;
}

bool AdMediation::CloseShownAd() {
  std::optional<ShownAd> ad = CurrentAd();
  // CurrentAd returns nothing once a close is requested, so a second call fails here and cannot
  // move closedAt.
  if (!ad || !ad->closable) return false;
  // Only records the request; the next Advance ends the advert and sends the hidden notification.
  shown_->closeRequested = true;
  shown_->closedAt = world_.time().realtimeSinceStartup - shown_->shownAt;
  return true;
}

}  // namespace fr
