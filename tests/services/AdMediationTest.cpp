/*
 * Drives the ad mediation simulator through initialising, loading, showing and closing full-screen
 * adverts, with world time advanced by hand. Make creates the simulator and records its
 * notifications, Initialise waits out the start-up delay, and LoadReady brings one ad unit to the
 * ready state; tests call them in that order. Settings have to be in place before Make, because
 * they are read when the simulator is created. Requests are answered by notifications in a later
 * frame, so tests step the world before looking at the record. The last test covers the ad account
 * read from settings and needs no world.
 */
#include "engine/services/AdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdAccount.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

using Ads = AdMediation;
using Format = Ads::AdFormat;
using Event = Ads::AdEvent;

// One frame at 60 frames a second, used to step just past a delay or to allow for a frame already
// run.
constexpr double kFrame = 1.0 / 60.0;

class AdMediationTest : public ::testing::Test {
 protected:
  // The simulator with every notification recorded; settings must be set before.
  Ads& Make() {
    // The simulator is made by this first request for it and reads its settings then, so a setting
    // written afterwards comes too late.
    ads_ = &Ads::Of(world_);
    for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen, Format::Banner, Format::MRec})
      for (Event e : {Event::Loaded, Event::LoadFailed, Event::Displayed, Event::DisplayFailed, Event::Hidden,
                      Event::RevenuePaid, Event::RewardReceived})
        ads_->Subscribe(f, e, [this](const Ads::Notification& n) { seen_.push_back(n); });
    return *ads_;
  }
  // Needs Make first, since the simulator pointer is null until then.
  void Initialise() {
    ads_->SetSdkKey("test-key");
    ads_->InitializeSdk();
    world_.RunFor(1.0 + kFrame);
    ASSERT_TRUE(ads_->IsInitialized());
  }
  // Leaves a Loaded notification in the record, which is why callers that compare whole sequences
  // clear it afterwards.
  void LoadReady(Format f, const std::string& id) {
    ads_->LoadAd(f, id);
    world_.RunFor(1.0 + kFrame);
    ASSERT_TRUE(ads_->IsAdReady(f, id));
  }
  int Count(Event e, Format f) const {
    int n = 0;
    for (const auto& s : seen_)
      if (s.event == e && s.format == f) ++n;
    return n;
  }
  // Keeps arrival order, so comparing the result with a list checks the sequence as well as the
  // number of notifications.
  std::vector<Event> EventsOf(Format f) const {
    std::vector<Event> out;
    for (const auto& s : seen_)
      if (s.format == f) out.push_back(s.event);
    return out;
  }
  // Searches from the newest backwards and gives null when there is none. The pointer refers into
  // the record, so it must not be kept across a frame that may add to it or across a clear.
  const Ads::Notification* Last(Event e) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
      if (it->event == e) return &*it;
    return nullptr;
  }

  // Declared before the world so that the folder exists when the world is built and is removed
  // only after the world is gone.
  test::ServiceFolder folder_;
  World world_;
  Ads* ads_ = nullptr;
  std::vector<Ads::Notification> seen_;
};

TEST_F(AdMediationTest, InitialisationNotifiesOnceAfterItsDelay) {
  Make();
  int initialised = 0;
  ads_->SubscribeSdkInitialized([&] { ++initialised; });
  ads_->SetHasUserConsent(true);
  ads_->SetTestDeviceAdvertisingIdentifiers({"device-a"});
  ads_->SetSdkKey("test-key");
  ads_->InitializeSdk();
  ads_->InitializeSdk();  // while initialising: nothing more
  EXPECT_EQ(initialised, 0);
  // The delay is one second: nothing at 0.9 s, done by 1.1 s.
  world_.RunFor(0.9);
  EXPECT_EQ(initialised, 0);
  EXPECT_FALSE(ads_->IsInitialized());
  world_.RunFor(0.2);
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(ads_->IsInitialized());
  // Initialising again once ready must not notify again; the two seconds that follow are twice the
  // delay, so a second start would have shown.
  ads_->InitializeSdk();
  world_.RunFor(2.0);
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(ads_->HasUserConsent());
  EXPECT_EQ(ads_->TestDevices(), std::vector<std::string>{"device-a"});
}

TEST_F(AdMediationTest, InitialisationFailsWithoutKeyOrBySwitch) {
  Make();
  int initialised = 0;
  ads_->SubscribeSdkInitialized([&] { ++initialised; });
  LogCapture cap;
  // First way to fail: with no key set, the error is logged inside the call.
  ads_->InitializeSdk();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Ad mediation cannot initialise: no SDK key is set"));
  ads_->SetSdkKey("test-key");
  // Second way to fail: the key is now present, so only the switch can be the cause.
  ads_->SetInitializationFails(true);
  ads_->InitializeSdk();
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Ad mediation initialisation failed (test switch)"));
  world_.RunFor(3.0);
  EXPECT_EQ(initialised, 0);
  EXPECT_FALSE(ads_->IsInitialized());
  // Loading before a successful start is not ignored; it is answered in the next frame with its
  // own error code.
  ads_->LoadAd(Format::Interstitial, "inter");
  world_.RunFrames(1);
  ASSERT_NE(Last(Event::LoadFailed), nullptr);
  EXPECT_EQ(Last(Event::LoadFailed)->errorCode, Ads::ErrorNotInitialized);
  EXPECT_FALSE(ads_->IsAdReady(Format::Interstitial, "inter"));
}

TEST_F(AdMediationTest, LoadThenReadyForEachFullScreenFormat) {
  Make();
  Initialise();
  for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen}) {
    SCOPED_TRACE(Ads::FormatLabel(f));
    // Clearing per format makes the first entry of the record the Loaded of this round, which is
    // read below.
    seen_.clear();
    const std::string id = std::string("unit-") + Ads::FormatLabel(f);
    ads_->LoadAd(f, id);
    world_.RunFor(0.9);
    EXPECT_FALSE(ads_->IsAdReady(f, id));
    EXPECT_EQ(Count(Event::Loaded, f), 0);
    ads_->LoadAd(f, id);  // already loading: no second load
    world_.RunFor(0.2);
    EXPECT_TRUE(ads_->IsAdReady(f, id));
    ads_->LoadAd(f, id);  // ready: left as it is
    // The repeated calls came at 0.9 s and 1.1 s, so loads started by them would finish at about
    // 1.9 s and 2.1 s. Running on to 2.6 s passes both, and there must still be only one.
    world_.RunFor(1.5);
    ASSERT_EQ(Count(Event::Loaded, f), 1);
    const Ads::Notification& n = seen_.front();
    EXPECT_EQ(n.adUnitId, id);
    EXPECT_EQ(n.adFormat, Ads::FormatLabel(f));
    EXPECT_EQ(n.networkName, "FireRig Test Network");
    EXPECT_GT(n.revenue, 0.0);
  }
  EXPECT_FALSE(ads_->IsAdReady(Format::Interstitial, "another-unit"));
}

TEST_F(AdMediationTest, NoFillFailsTheLoadUntilFillReturns) {
  Make();
  Initialise();
  for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen}) {
    SCOPED_TRACE(Ads::FormatLabel(f));
    seen_.clear();
    // Switched off in every round, because the previous round ends with fill on again.
    ads_->SetFill(false);
    ads_->LoadAd(f, "unit");
    world_.RunFor(1.1);
    EXPECT_FALSE(ads_->IsAdReady(f, "unit"));
    ASSERT_EQ(EventsOf(f), std::vector<Event>{Event::LoadFailed});
    EXPECT_EQ(seen_.back().errorCode, Ads::ErrorNoFill);
    EXPECT_EQ(seen_.back().errorMessage, "No Fill");
    // Showing an ad unit with nothing loaded reports a display failure in the next frame and never
    // a display.
    ads_->ShowAd(f, "unit");
    world_.RunFrames(1);
    ASSERT_NE(Last(Event::DisplayFailed), nullptr);
    EXPECT_EQ(Last(Event::DisplayFailed)->errorCode, Ads::ErrorNotReady);
    EXPECT_EQ(Count(Event::Displayed, f), 0);
    ads_->SetFill(true);
    // The same ad unit can be loaded again after a failure; the failed attempt leaves nothing that
    // blocks it.
    ads_->LoadAd(f, "unit");
    world_.RunFor(1.1);
    EXPECT_TRUE(ads_->IsAdReady(f, "unit"));
  }
}

TEST_F(AdMediationTest, NoFillBySetting) {
  // Set before Make, the same switch as SetFill but read from the settings at creation.
  Settings::Of(world_).Set("ads.fill", false);
  Make();
  Initialise();
  ads_->LoadAd(Format::Rewarded, "r");
  world_.RunFor(1.1);
  EXPECT_EQ(Count(Event::LoadFailed, Format::Rewarded), 1);
}

TEST_F(AdMediationTest, HeadlessRewardedPaysOnlyWhenWatchedToTheEnd) {
  // One row for each way a rewarded advert can end without a window. Watched runs the full 15 s,
  // closed early ends about halfway, and only the first contains a reward, which comes before
  // Hidden.
  struct Case {
    Ads::RewardedOutcome outcome;
    double quietSeconds;  // nothing ends before this
    std::vector<Event> events;
  };
  const Case cases[] = {
      {Ads::RewardedOutcome::Watched, 14.9,
       {Event::Displayed, Event::RevenuePaid, Event::RewardReceived, Event::Hidden}},
      {Ads::RewardedOutcome::ClosedEarly, 7.4, {Event::Displayed, Event::RevenuePaid, Event::Hidden}},
  };
  Make();
  Initialise();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome == Ads::RewardedOutcome::Watched ? "watched" : "closed early");
    LoadReady(Format::Rewarded, "r");
    seen_.clear();
    ads_->SetRewardedOutcome(c.outcome);
    ads_->ShowAd(Format::Rewarded, "r", "level_end");
    EXPECT_TRUE(seen_.empty());  // nothing inside the call
    // Showing uses up the loaded advert at once, before it is even displayed.
    EXPECT_FALSE(ads_->IsAdReady(Format::Rewarded, "r"));
    world_.RunFrames(1);
    // Game time is noted after the frame that displays the advert, because from there on it must
    // stand still.
    const double gameTime = world_.time().time;
    EXPECT_EQ(world_.time().timeScale, 0.0f);
    EXPECT_TRUE(world_.appPaused());
    // One frame has already run, so it is taken off: the advert is now 14.9 s or 7.4 s old, just
    // before its end. The 0.3 s below carries it past 15 s or 7.5 s.
    world_.RunFor(c.quietSeconds - kFrame);
    EXPECT_EQ(EventsOf(Format::Rewarded), (std::vector<Event>{Event::Displayed, Event::RevenuePaid}));
    EXPECT_DOUBLE_EQ(world_.time().time, gameTime);  // the game stood still, the countdown ran
    ASSERT_TRUE(ads_->CurrentAd().has_value());
    world_.RunFor(0.3);
    EXPECT_EQ(EventsOf(Format::Rewarded), c.events);
    EXPECT_FALSE(ads_->CurrentAd().has_value());
    EXPECT_EQ(world_.time().timeScale, 1.0f);
    EXPECT_FALSE(world_.appPaused());
    EXPECT_FALSE(ads_->IsAdReady(Format::Rewarded, "r"));  // shown once, load again
    ASSERT_NE(Last(Event::Hidden), nullptr);
    EXPECT_EQ(Last(Event::Hidden)->placement, "level_end");
  }
}

TEST_F(AdMediationTest, HeadlessInterstitialAndAppOpenEndAfterTheirDuration) {
  Make();
  Initialise();
  for (Format f : {Format::Interstitial, Format::AppOpen}) {
    SCOPED_TRACE(Ads::FormatLabel(f));
    LoadReady(f, "u");
    seen_.clear();
    ads_->ShowAd(f, "u");
    // These formats last five seconds: still on screen at 4.9 s, hidden by 5.1 s.
    world_.RunFor(4.9);
    EXPECT_EQ(Count(Event::Hidden, f), 0);
    world_.RunFor(0.2);
    EXPECT_EQ(EventsOf(f), (std::vector<Event>{Event::Displayed, Event::RevenuePaid, Event::Hidden}));
  }
}

TEST_F(AdMediationTest, ClosedEarlyBySetting) {
  Settings::Of(world_).Set("ads.rewarded_outcome", "closed_early");
  Make();
  Initialise();
  LoadReady(Format::Rewarded, "r");
  ads_->ShowAd(Format::Rewarded, "r");
  // Longer than the full 15 s, so the missing reward is not merely one that has yet to arrive.
  world_.RunFor(20.0);
  EXPECT_EQ(Count(Event::Hidden, Format::Rewarded), 1);
  EXPECT_EQ(Count(Event::RewardReceived, Format::Rewarded), 0);
}

TEST_F(AdMediationTest, UnknownOutcomeSettingIsReportedAndWatchedIsUsed) {
  Settings::Of(world_).Set("ads.rewarded_outcome", "skipped");
  // Capturing has to start before Make, since the bad value is reported while the simulator is
  // being created.
  LogCapture cap;
  Make();
  EXPECT_TRUE(cap.Has(LogLevel::Error,
                      "Setting ads.rewarded_outcome must be \"watched\" or \"closed_early\"; \"watched\" is used"));
  Initialise();
  LoadReady(Format::Rewarded, "r");
  ads_->ShowAd(Format::Rewarded, "r");
  // An unknown value falls back to watching to the end, so the reward must be there once the 15 s
  // have passed.
  world_.RunFor(16.0);
  EXPECT_EQ(Count(Event::RewardReceived, Format::Rewarded), 1);
}

TEST_F(AdMediationTest, WindowOverlayCountsDownAndClosesOnlyWhenClosable) {
  Make();
  Initialise();
  // With automatic closing off the advert waits for CloseShownAd, as it would for a player in the
  // window.
  ads_->SetAutoClose(false);
  LoadReady(Format::Interstitial, "i");
  seen_.clear();
  EXPECT_FALSE(ads_->CloseShownAd());  // nothing on screen
  ads_->ShowAd(Format::Interstitial, "i", "menu");
  // The advert is current as soon as it is requested, but it cannot be closed before the frame
  // that displays it.
  auto before = ads_->CurrentAd();
  ASSERT_TRUE(before.has_value());
  EXPECT_FALSE(before->closable);  // not displayed yet
  world_.RunFrames(1);
  world_.RunFor(1.0);
  auto ad = ads_->CurrentAd();
  ASSERT_TRUE(ad.has_value());
  EXPECT_EQ(ad->format, Format::Interstitial);
  EXPECT_EQ(ad->placement, "menu");
  EXPECT_DOUBLE_EQ(ad->durationSeconds, 5.0);
  // Of the five seconds one has passed since the display frame, leaving four.
  EXPECT_NEAR(ad->secondsLeft, 4.0, 1e-6);
  EXPECT_FALSE(ad->closable);  // closable after 3 s
  EXPECT_FALSE(ads_->CloseShownAd());
  // Brings the advert to 3.1 s, just past the point where it may be closed.
  world_.RunFor(2.1);
  ASSERT_TRUE(ads_->CurrentAd().has_value());
  EXPECT_TRUE(ads_->CurrentAd()->closable);
  // Far beyond the five seconds: the countdown stops at zero and the advert is marked finished,
  // yet it stays up.
  world_.RunFor(10.0);  // in the window nothing ends by itself
  ad = ads_->CurrentAd();
  ASSERT_TRUE(ad.has_value());
  EXPECT_TRUE(ad->finished);
  EXPECT_DOUBLE_EQ(ad->secondsLeft, 0.0);
  EXPECT_EQ(Count(Event::Hidden, Format::Interstitial), 0);
  EXPECT_TRUE(ads_->CloseShownAd());
  // Closing clears the current advert inside the call, so a second close finds nothing, while the
  // Hidden notification waits for the next frame.
  EXPECT_FALSE(ads_->CurrentAd().has_value());
  EXPECT_FALSE(ads_->CloseShownAd());
  EXPECT_EQ(Count(Event::Hidden, Format::Interstitial), 0);  // delivered in the frame
  world_.RunFrames(1);
  EXPECT_EQ(Count(Event::Hidden, Format::Interstitial), 1);
  EXPECT_EQ(world_.time().timeScale, 1.0f);
}

TEST_F(AdMediationTest, WindowRewardedClosedEarlyPaysNothingAndWatchedPaysAtTheEnd) {
  Make();
  Initialise();
  ads_->SetAutoClose(false);
  // The early close comes first, and the second round reuses the same ad unit, which also shows
  // that closing leaves it free to load again.
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    LoadReady(Format::Rewarded, "r");
    seen_.clear();
    ads_->ShowAd(Format::Rewarded, "r");
    world_.RunFrames(1);
    // 15.1 s is just past the end, so the reward arrives while the advert is still open. At 2 s
    // there is none yet.
    world_.RunFor(watch ? 15.1 : 2.0);
    EXPECT_EQ(Count(Event::RewardReceived, Format::Rewarded), watch ? 1 : 0);
    EXPECT_EQ(Count(Event::Hidden, Format::Rewarded), 0);
    EXPECT_TRUE(ads_->CloseShownAd());  // a rewarded advert can be closed at any time
    world_.RunFor(1.0);
    ASSERT_FALSE(EventsOf(Format::Rewarded).empty());
    EXPECT_EQ(EventsOf(Format::Rewarded).back(), Event::Hidden);
    // Counted again after closing: closing early must not grant the reward, and closing after the
    // end must not grant it twice.
    EXPECT_EQ(Count(Event::RewardReceived, Format::Rewarded), watch ? 1 : 0);
  }
}

TEST_F(AdMediationTest, OnlyOneFullScreenAdvertAtATime) {
  Make();
  Initialise();
  LoadReady(Format::Interstitial, "i");
  LoadReady(Format::Rewarded, "r");
  ads_->ShowAd(Format::Interstitial, "i");
  // Refused although the first advert has only been requested and not yet displayed: the place is
  // taken from the ShowAd call on. The refusal does not use up the loaded advert.
  ads_->ShowAd(Format::Rewarded, "r");
  world_.RunFrames(1);
  ASSERT_NE(Last(Event::DisplayFailed), nullptr);
  EXPECT_EQ(Last(Event::DisplayFailed)->errorCode, Ads::ErrorAlreadyShowing);
  EXPECT_TRUE(ads_->IsAdReady(Format::Rewarded, "r"));  // still loaded for later
}

TEST_F(AdMediationTest, GameTimeScaleAndAppFocusAreLeftAloneWhenSwitchedOff) {
  // Two separate switches: one for setting the time scale to zero, the other for reporting the app
  // as paused.
  Settings::Of(world_).Set("ads.pause_game", false);
  Settings::Of(world_).Set("ads.pause_app", false);
  Make();
  Initialise();
  LoadReady(Format::Interstitial, "i");
  ads_->ShowAd(Format::Interstitial, "i");
  world_.RunFor(1.0);
  EXPECT_EQ(world_.time().timeScale, 1.0f);
  EXPECT_FALSE(world_.appPaused());
}

TEST_F(AdMediationTest, ATimeScaleSetDuringTheAdvertIsKept) {
  Make();
  Initialise();
  LoadReady(Format::Interstitial, "i");
  // A scale other than 1 is needed to tell restoring the earlier value from simply resetting to
  // normal speed.
  world_.time().timeScale = 0.5f;
  ads_->ShowAd(Format::Interstitial, "i");
  world_.RunFrames(1);
  EXPECT_EQ(world_.time().timeScale, 0.0f);
  world_.RunFor(6.0);
  EXPECT_EQ(world_.time().timeScale, 0.5f);  // what it was before
  LoadReady(Format::Interstitial, "i");
  ads_->ShowAd(Format::Interstitial, "i");
  world_.RunFrames(1);
  // The advert had set the scale to 0. When it ends, the earlier value comes back only if nobody
  // has changed the scale meanwhile, so this 2 must survive.
  world_.time().timeScale = 2.0f;  // someone else's choice during the advert
  world_.RunFor(6.0);
  EXPECT_EQ(world_.time().timeScale, 2.0f);
}

TEST(AdMediationRevenueTest, RevenuePaidCarriesTheImpressionAndIsDeterministicUnderTheSeed) {
  // Builds a fresh world per call and returns the payments of six adverts, three rounds of an
  // interstitial followed by a rewarded one.
  auto revenues = [](uint64_t seed) {
    World world;
    // Seeded before the simulator exists, so whatever it draws comes from this seed.
    world.random().Seed(seed);
    Ads& ads = Ads::Of(world);
    std::vector<Ads::Notification> paid;
    for (Format f : {Format::Interstitial, Format::Rewarded})
      ads.Subscribe(f, Event::RevenuePaid, [&](const Ads::Notification& n) { paid.push_back(n); });
    ads.SetSdkKey("k");
    ads.InitializeSdk();
    world.RunFor(1.1);
    for (int i = 0; i < 3; ++i) {
      for (Format f : {Format::Interstitial, Format::Rewarded}) {
        ads.LoadAd(f, "u");
        world.RunFor(1.1);
        ads.ShowAd(f, "u", "p");
        // Long enough for the 15 s rewarded advert as well as the 5 s interstitial, so the screen
        // is free for the next show.
        world.RunFor(16.0);
      }
    }
    return paid;
  };
  const auto a = revenues(42), b = revenues(42), c = revenues(43);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(c.size(), 6u);
  bool anyDifferent = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].revenue, b[i].revenue);
    // One differing payment is enough; two seeds may agree on single values by chance.
    anyDifferent = anyDifferent || a[i].revenue != c[i].revenue;
    EXPECT_EQ(a[i].networkName, "FireRig Test Network");
    EXPECT_EQ(a[i].adUnitId, "u");
    EXPECT_EQ(a[i].placement, "p");
    // The formats alternate inside each round, so even positions are interstitials and odd ones
    // rewarded.
    EXPECT_EQ(a[i].adFormat, i % 2 == 0 ? "INTER" : "REWARDED");
    EXPECT_GT(a[i].revenue, 0.0);
    EXPECT_LT(a[i].revenue, 0.05);
  }
  EXPECT_TRUE(anyDifferent);
}

TEST_F(AdMediationTest, NotificationsNeverArriveInsideTheCallAndHandlersMayCallBack) {
  Make();
  // Even with no latency the answer must wait for a frame, which the zero count right after LoadAd
  // checks.
  ads_->SetLoadLatency(0.0);
  Initialise();
  int loads = 0;
  // A handler that loads again: the next load is answered in a later frame, not inside this one.
  ads_->Subscribe(Format::Interstitial, Event::Loaded, [&](const Ads::Notification&) {
    ++loads;
    // Only the first load is shown. Without this condition the second would be shown too, and the
    // advert would not be ready at the end.
    if (loads == 1) ads_->ShowAd(Format::Interstitial, "i");
  });
  ads_->Subscribe(Format::Interstitial, Event::Hidden, [&](const Ads::Notification&) {
    ads_->LoadAd(Format::Interstitial, "i");
  });
  ads_->LoadAd(Format::Interstitial, "i");
  EXPECT_EQ(loads, 0);
  // This frame delivers Loaded, whose handler calls ShowAd. Displayed must not follow in the same
  // frame, only in the next one.
  world_.RunFrames(1);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Count(Event::Displayed, Format::Interstitial), 0);
  world_.RunFrames(1);
  EXPECT_EQ(Count(Event::Displayed, Format::Interstitial), 1);
  // Past the five second length: Hidden arrives, and its handler asks for the second load.
  world_.RunFor(5.1);
  EXPECT_EQ(Count(Event::Hidden, Format::Interstitial), 1);
  world_.RunFrames(1);
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(ads_->IsAdReady(Format::Interstitial, "i"));
}

TEST_F(AdMediationTest, UnsubscribedHandlersHearNothing) {
  Make();
  int hits = 0;
  auto id = ads_->Subscribe(Format::Interstitial, Event::LoadFailed, [&](const Ads::Notification&) { ++hits; });
  // A load before initialisation fails in the next frame, which makes it the quickest way to cause
  // a notification.
  ads_->LoadAd(Format::Interstitial, "i");  // not initialised: fails
  world_.RunFrames(1);
  EXPECT_EQ(hits, 1);
  // The id returned by Subscribe removes just this handler; the recording ones added in Make stay.
  ads_->Unsubscribe(id);
  ads_->LoadAd(Format::Interstitial, "i");
  world_.RunFrames(1);
  EXPECT_EQ(hits, 1);
}

TEST_F(AdMediationTest, EmptyAdUnitFails) {
  Make();
  Initialise();
  // An empty ad unit id is answered like any other failed load, through a notification with its
  // own code.
  ads_->LoadAd(Format::Rewarded, "");
  world_.RunFrames(1);
  ASSERT_NE(Last(Event::LoadFailed), nullptr);
  EXPECT_EQ(Last(Event::LoadFailed)->errorCode, Ads::ErrorEmptyAdUnit);
}

TEST(AdAccountTest, ReadsSettingsWithPlaceholders) {
  Settings settings;
  // With nothing set, every id falls back to a local placeholder and the list of test devices is
  // empty.
  AdAccount defaults = AdAccount::FromSettings(settings);
  EXPECT_EQ(defaults.sdkKey, "local-sdk-key");
  EXPECT_EQ(defaults.interstitialId, "local-interstitial");
  EXPECT_EQ(defaults.rewardedId, "local-rewarded");
  EXPECT_EQ(defaults.bannerId, "local-banner");
  EXPECT_EQ(defaults.rectBannerId, "local-rect-banner");
  EXPECT_EQ(defaults.appOpenId, "local-app-open");
  EXPECT_TRUE(defaults.testDevices.empty());
  settings.Set("ads.sdk_key", "live-key");
  settings.Set("ads.interstitial_id", "inter-7");
  // The list is split at commas, each piece is trimmed and empty pieces are dropped. Here the four
  // pieces are " phone-1", " ", "phone-2 " and an empty one after the last comma, which leaves two
  // names.
  settings.Set("ads.test_devices", " phone-1, ,phone-2 ,");
  AdAccount set = AdAccount::FromSettings(settings);
  EXPECT_EQ(set.sdkKey, "live-key");
  EXPECT_EQ(set.interstitialId, "inter-7");
  EXPECT_EQ(set.testDevices, (std::vector<std::string>{"phone-1", "phone-2"}));
}

}  // namespace
}  // namespace fr
