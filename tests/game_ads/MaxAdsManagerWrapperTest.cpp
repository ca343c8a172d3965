/*
 * Runs the advert wrapper against the simulated ad service on a virtual clock, from initialisation
 * through showing to revenue reports. Most tests obtain a loaded wrapper from ReadyWrapper, ask
 * for an advert, step the world until it ends, and then read the counters, logs and time stamps.
 * Those stamps are static members of the wrapper, and AdShown links the formats: it marks the
 * game's own advert, so that the return from it does not trigger an app-open advert. Counters see
 * only what happens after they subscribe, so it matters where Count is called.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AdsTestSupport.h"

namespace game::test {
namespace {

using fr::LogLevel;

class MaxAdsManagerWrapperTest : public AdsTest {
 protected:
  // The clock starts 8 s before noon: initialisation, loading and a 5 s interstitial shown at
  // once close it at 12:00:00.
  fr::WallTime Start() const override { return At(11, 59, 52); }

  // False both when nothing is on screen and when an advert of another format is.
  bool AdOnScreen(Format format) {
    auto ad = ads().CurrentAd();
    return ad && ad->format == format;
  }
};

TEST_F(MaxAdsManagerWrapperTest, LaterDuplicateDestroysItselfAndTheFirstSurvivesSceneLoads) {
  MaxAdsManagerWrapper* first = MakeWrapper();
  MaxAdsManagerWrapper* second = MakeWrapper();
  EXPECT_EQ(MaxAdsManagerWrapper::Instance.Get(), first);
  // The duplicate is already dead when AddComponent returns, with no frame in between. The pointer
  // is read here, before the next Step, and not used afterwards.
  EXPECT_FALSE(second->IsAlive());
  EXPECT_TRUE(first->gameObject().persistent());
  world().Step(0.1);
  EXPECT_EQ(world().FindObjectsOfType<MaxAdsManagerWrapper>().size(), 1u);
}

class ConsentTest : public MaxAdsManagerWrapperTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentTest, InitializeForwardsTheConsentAnswerAndLoadsTheThreeAdverts) {
  const bool agree = GetParam();
  fr::LogCapture cap;
  MaxAdsManagerWrapper* w = MakeWrapper();
  w->initialize(agree);
  EXPECT_EQ(ads().HasUserConsent(), agree);
  EXPECT_EQ(ads().SdkKey(), w->SdkKey);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "InitCalled"));
  // initialize only starts the SDK. Success arrives in a later frame, so nothing can be available
  // yet.
  EXPECT_FALSE(w->InitSucceded);
  EXPECT_FALSE(w->IsRewardedVideoAvailable());
  Seconds(2);
  EXPECT_TRUE(w->InitSucceded);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "InitSuccess"));
  EXPECT_TRUE(ads().IsAdReady(Format::Interstitial, w->InterID));
  EXPECT_TRUE(ads().IsAdReady(Format::Rewarded, w->RewardedID));
  EXPECT_TRUE(ads().IsAdReady(Format::AppOpen, w->AppOpenID));
  EXPECT_TRUE(w->IsRewardedVideoAvailable());
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Agrees" : "Refuses"); });

TEST_F(MaxAdsManagerWrapperTest, ASecondInitializeAddsNoSecondRevenueReport) {
  MaxAdsManagerWrapper* w = MakeWrapper();
  w->initialize(true);
  w->initialize(true);
  Seconds(2);
  // Calls come both before and after the SDK reports success. If each one subscribed the revenue
  // handler again, the single impression below would be reported three times.
  w->initialize(true);
  w->ShowInterstitial();
  // Long enough for the 5 s interstitial to run to its end.
  Seconds(8);
  EXPECT_EQ(RevenueReports(), 1);
}

TEST_F(MaxAdsManagerWrapperTest, EveryShowIsANoOpBeforeTheSdkHasInitialised) {
  MaxAdsManagerWrapper* w = MakeWrapper();
  MakeFacade()->BannerBar = world().CreateObject("Bar");
  // The bar starts switched off, so a refused ShowBanner that still touched it would show up
  // below.
  MasterAdsWrapper::Instance->BannerBar->SetActive(false);
  bool paid = false;
  w->ShowInterstitial();
  w->ShowRewardedVideo([&] { paid = true; });
  w->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  w->ShowRectBanner(MaxAdsManagerWrapper::BannerPosition::BottomLeft);
  w->ShowAppOpen();
  // The SDK was never initialised, and the extra seconds show that the refused calls were not kept
  // for later either.
  Seconds(3);
  EXPECT_FALSE(ads().CurrentAd().has_value());
  EXPECT_TRUE(ads().VisibleBanners().empty());
  EXPECT_FALSE(MasterAdsWrapper::Instance->BannerBar->activeSelf());
  EXPECT_FALSE(paid);
  EXPECT_FALSE(w->AdShown);
  EXPECT_EQ(Attributions(), 0);
}

TEST_F(MaxAdsManagerWrapperTest, InterstitialDelayIsCountedFromTheClose) {
  SetInterDelay(20);
  // Two seconds of set-up bring the clock from 11:59:52 to 11:59:54. The advert asked for there
  // closes at 12:00:00, and that is the stamp the delay is measured from.
  MaxAdsManagerWrapper* w = ReadyWrapper();
  auto hidden = Count(Format::Interstitial, AdEvent::Hidden);
  w->ShowInterstitial();
  EXPECT_TRUE(w->AdShown);
  ASSERT_TRUE(StepUntil([&] { return *hidden > 0; }, 1.0, 30.0));
  EXPECT_EQ(Now(), At(12, 0, 0));
  EXPECT_EQ(MaxAdsManagerWrapper::TimeForInterAds, At(12, 0, 0));
  EXPECT_FALSE(w->AdShown) << "the return from the advert lowers the mark";
  Seconds(2);
  ASSERT_TRUE(ads().IsAdReady(Format::Interstitial, w->InterID)) << "the next one is loaded after the close";

  struct Case {
    int second;
    bool shows;
  };
  // The delay must be exceeded, not just reached: with 20 s set, 12:00:20 is still refused and
  // 12:00:21 shows. The order matters, since the one case that shows an advert comes last and the
  // stamp stays at 12:00:00 for the others.
  for (Case c : {Case{15, false}, Case{20, false}, Case{21, true}}) {
    SCOPED_TRACE(c.second);
    AdvanceTo(At(12, 0, c.second));
    const int before = Attributions();
    w->ShowInterstitial();
    world().Step(0.1);
    EXPECT_EQ(AdOnScreen(Format::Interstitial), c.shows);
    // A refused request must not send an attribution event either, so the count moves only when
    // the advert shows.
    EXPECT_EQ(Attributions(), before + (c.shows ? 1 : 0));
    EXPECT_EQ(w->AdShown, c.shows);
  }
}

TEST_F(MaxAdsManagerWrapperTest, TheFirstInterstitialOfAProcessIgnoresTheDelay) {
  // 1000000 s is more than eleven days. Were the delay counted from the start of the process, this
  // advert would be refused.
  SetInterDelay(1000000);
  // Set before the wrapper exists, so that it can pick the token up as its InterEvent.
  fr::Settings::Of(world()).Set("ads.interstitial_event_token", "abc123");
  MaxAdsManagerWrapper* w = ReadyWrapper();
  EXPECT_EQ(w->InterEvent, "abc123");
  w->ShowInterstitial();
  world().Step(0.1);
  EXPECT_TRUE(AdOnScreen(Format::Interstitial));
  ASSERT_EQ(Attributions(), 1);
  EXPECT_EQ(analytics().Last("attribution", "event")->params.at("event_token"), "abc123");
}

TEST_F(MaxAdsManagerWrapperTest, AnInterstitialNotLoadedTurnsIntoALoadRequest) {
  // With fill off, initialisation succeeds but leaves no advert loaded. Fill comes back on before
  // the show, so that the load it requests can succeed.
  ads().SetFill(false);
  MaxAdsManagerWrapper* w = MakeWrapper();
  w->initialize(true);
  Seconds(2);
  ads().SetFill(true);
  // Counting starts after initialisation, so the single load seen below is the one that
  // ShowInterstitial asked for.
  auto loaded = Count(Format::Interstitial, AdEvent::Loaded);
  w->ShowInterstitial();
  Seconds(2);
  EXPECT_FALSE(ads().CurrentAd().has_value());
  EXPECT_FALSE(w->AdShown);
  EXPECT_EQ(Attributions(), 0);
  EXPECT_EQ(*loaded, 1);
  // Only a shown advert may start the delay. A failed attempt leaves the stamp at its initial
  // value, so the next try is not held back.
  EXPECT_EQ(MaxAdsManagerWrapper::TimeForInterAds, MaxAdsManagerWrapper::MinDate);
}

// ---------------------------------------------------------------- rewarded adverts

enum class RewardedCase { Watched, ClosedEarly, NotLoaded };

class RewardedFlowTest : public MaxAdsManagerWrapperTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedFlowTest, TheRewardIsPaidOnceAtTheNextFrameStepOnlyWhenEarned) {
  const RewardedCase c = GetParam();
  // Fill is off only during initialisation. It is restored for all three cases below, so the load
  // that follows the show can succeed in each of them.
  if (c == RewardedCase::NotLoaded) ads().SetFill(false);
  if (c == RewardedCase::ClosedEarly) ads().SetRewardedOutcome(Ads::RewardedOutcome::ClosedEarly);
  MaxAdsManagerWrapper* w = MakeWrapper();
  w->initialize(true);
  Seconds(2);
  ads().SetFill(true);

  int paid = 0;
  // Starts at -1 so that a notification that never came can be told from one that came while
  // nothing had been paid, which stores 0.
  int paidInsideTheNotification = -1;
  ads().Subscribe(Format::Rewarded, AdEvent::RewardReceived,
                  [&](const Ads::Notification&) { paidInsideTheNotification = paid; });
  auto loaded = Count(Format::Rewarded, AdEvent::Loaded);
  auto appOpens = Count(Format::AppOpen, AdEvent::Displayed);
  auto hidden = Count(Format::Rewarded, AdEvent::Hidden);

  w->ShowRewardedVideo([&] { ++paid; });
  // The mark goes up inside the call, before any frame, and only if there was an advert to show.
  EXPECT_EQ(w->AdShown, c != RewardedCase::NotLoaded);
  if (c == RewardedCase::NotLoaded) {
    EXPECT_FALSE(w->RewardHandle);
  } else {
    // Small frames keep the notification and the payment close to real play, where both fall
    // within one 1/60 s step.
    ASSERT_TRUE(StepUntil([&] { return *hidden > 0; }, 1.0 / 60.0));
  }
  // Leaves time for the return to the game, for the next load and for any wrong second payment to
  // appear.
  Seconds(3);

  EXPECT_EQ(paid, c == RewardedCase::Watched ? 1 : 0);
  if (c == RewardedCase::Watched) {
    EXPECT_EQ(paidInsideTheNotification, 0) << "never paid inside the notification";
  }
  EXPECT_FALSE(w->isRewarded);
  EXPECT_FALSE(w->AdShown) << "the return to the game lowered the mark";
  EXPECT_EQ(*appOpens, 0) << "no app-open advert after the game's own advert";
  EXPECT_EQ(*loaded, 1) << "a load of the next rewarded advert (or of the missing one) was requested";
  EXPECT_TRUE(w->IsRewardedVideoAvailable());
  if (c == RewardedCase::Watched) {
    // isRewarded is what prevents another payment, not the handle: the flag is down again while
    // the action is still stored.
    ASSERT_TRUE(w->RewardHandle) << "the action is kept after it was paid";
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedFlowTest,
                         ::testing::Values(RewardedCase::Watched, RewardedCase::ClosedEarly, RewardedCase::NotLoaded),
                         [](const auto& info) {
                           switch (info.param) {
                             case RewardedCase::Watched: return std::string("Watched");
                             case RewardedCase::ClosedEarly: return std::string("ClosedEarly");
                             case RewardedCase::NotLoaded: return std::string("NotLoaded");
                           }
                           // Reached only by a value outside the enum, and keeps a return on each
                           // path without a default label that would hide a missing case.
                           return std::string();
                         });

TEST_F(MaxAdsManagerWrapperTest, TheRewardRunsInTheSameFrameAsTheNotificationButAfterIt) {
  MaxAdsManagerWrapper* w = ReadyWrapper();
  int paid = 0;
  std::optional<int64_t> notifiedAt;
  ads().Subscribe(Format::Rewarded, AdEvent::RewardReceived,
                  [&](const Ads::Notification&) { notifiedAt = world().time().frameCount; });
  std::optional<int64_t> paidAt;
  w->ShowRewardedVideo([&] {
    ++paid;
    paidAt = world().time().frameCount;
  });
  ASSERT_TRUE(StepUntil([&] { return notifiedAt.has_value(); }, 1.0 / 60.0));
  // Has to stop the test on failure, because paidAt is dereferenced next and is set only by the
  // payment.
  ASSERT_EQ(paid, 1);
  // Equal frame numbers show that the payment waits for the wrapper's own step but not for another
  // frame.
  EXPECT_EQ(*paidAt, *notifiedAt);
  Seconds(2);
  // The action is kept after it was paid, so the later frames must not run it again.
  EXPECT_EQ(paid, 1);
}

// ---------------------------------------------------------------- app-open adverts

class AppOpenTest : public MaxAdsManagerWrapperTest {
 protected:
  // Leaves the game and comes back; returns whether an app-open advert was shown (and lets it end).
  bool LeaveAndReturn() {
    const int before = *displayed_;
    world().SetAppPaused(true);
    // The frame while paused moves the clock by 0.5 s, so the return happens half a second after
    // the call began. The frame after it lets the advert appear.
    world().Step(0.5);
    world().SetAppPaused(false);
    world().Step(0.5);
    StepUntil([this] { return !ads().CurrentAd(); }, 0.5);
    Seconds(2);  // the next app-open advert loads
    return *displayed_ > before;
  }
  // Must be called before LeaveAndReturn, which dereferences displayed_. Subscribing after the
  // wrapper is ready keeps the count to adverts shown by the test itself.
  void SetUpWrapper() {
    wrapper_ = ReadyWrapper();
    displayed_ = Count(Format::AppOpen, AdEvent::Displayed);
  }
  MaxAdsManagerWrapper* wrapper_ = nullptr;
  std::shared_ptr<int> displayed_;
};

TEST_F(AppOpenTest, ReturnsWithinThirtySecondsOfThePassedTestShowNone) {
  SetUpWrapper();
  const fr::WallTime first = Now();
  EXPECT_TRUE(LeaveAndReturn());
  // The stamp is taken on the return, after the 0.5 s frame spent away, hence first + 500 ms.
  EXPECT_EQ(MaxAdsManagerWrapper::Time1ForAds, first + std::chrono::milliseconds(500));
  // This return falls at 25.5 s, only 25 s after the stamp, and is refused. The one begun at 31 s
  // falls at 31.5 s, 31 s after it, and passes. Had the refusal moved the stamp to 25.5 s, the
  // last return would be only 6 s later and fail.
  AdvanceTo(first + std::chrono::seconds(25));
  EXPECT_FALSE(LeaveAndReturn());
  EXPECT_EQ(MaxAdsManagerWrapper::Time1ForAds, first + std::chrono::milliseconds(500)) << "a failed test stamps nothing";
  AdvanceTo(first + std::chrono::seconds(31));
  EXPECT_TRUE(LeaveAndReturn()) << "30 s after the test last passed, the loaded next advert shows";
}

TEST_F(AppOpenTest, NoAppOpenAfterAnInterstitialAndTheMarkIsCleared) {
  SetUpWrapper();
  wrapper_->ShowInterstitial();
  ASSERT_TRUE(RunShownAd(0.1));  // the simulator leaves and returns to the game
  world().Step(0.1);
  EXPECT_EQ(*displayed_, 0);
  EXPECT_FALSE(wrapper_->AdShown);
  // The return from the game's own advert is skipped before the delay test, so it leaves no stamp.
  // That is why the next return can show an advert at once.
  EXPECT_EQ(MaxAdsManagerWrapper::Time1ForAds, MaxAdsManagerWrapper::MinDate);
  EXPECT_TRUE(LeaveAndReturn()) << "the following return follows the ordinary rules";
}

TEST_F(AppOpenTest, TheInAppMarkSuppressesOneAppOpenAndIsConsumedOnce) {
  SetUpWrapper();
  Constants::InAppPressed = true;
  Constants::InAppPressed = true;  // pressed twice: simply raised again
  const fr::WallTime first = Now();
  EXPECT_FALSE(LeaveAndReturn());
  EXPECT_FALSE(Constants::InAppPressed);
  // Waiting 32 s puts the second return past the 30 s limit, so the only thing that could still
  // block it is a mark left raised.
  AdvanceTo(first + std::chrono::seconds(32));
  EXPECT_TRUE(LeaveAndReturn());
}

TEST_F(AppOpenTest, TheDirectCallShowsALoadedAdvertWithoutTheDelayTest) {
  SetUpWrapper();
  // A fresh stamp would make the delay test fail right now, so the advert below proves that the
  // direct call skips that test.
  wrapper_->setTime1ForAds();
  wrapper_->ShowAppOpen();
  world().Step(0.1);
  EXPECT_EQ(*displayed_, 1);
  ASSERT_TRUE(StepUntil([this] { return !ads().CurrentAd(); }, 0.5));
  EXPECT_EQ(*displayed_, 1) << "the return from it is within 30 s of the stamp";
}

// ---------------------------------------------------------------- first-day impressions

struct D0Case {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  int storedDayOffset;  // days from today's local date; 99 = key missing
  bool utcDate;         // store the UTC date, which differs from the local one here
  int expected;
};

class D0ImpressionTest : public MaxAdsManagerWrapperTest, public ::testing::WithParamInterface<D0Case> {
 protected:
  // 23:30 UTC is already the next day at UTC+2.
  fr::WallTime Start() const override { return At(23, 30, 0); }
  // Local time is 01:30 on 2030-06-16 while UTC is still on 2030-06-15, so the two dates differ
  // for the whole test.
  int UtcOffsetMinutes() const override { return 120; }
};

TEST_P(D0ImpressionTest, EveryInterstitialOfTheInstallDaySendsOneEvent) {
  const D0Case c = GetParam();
  // The UTC row stores 2030-06-15 although the local day is 2030-06-16. It expects 0 events, which
  // fails if the wrapper compares with the UTC date.
  const fr::WallTime base = c.utcDate ? world().clock().NowUtc() : world().clock().NowLocal();
  if (c.storedDayOffset != 99)
    fr::PreferenceStore::Of(world()).SetString(
        Constants::D0AdDateKey,
        MaxAdsManagerWrapper::LocalDateText(base + std::chrono::hours(24 * c.storedDayOffset)));
  ReadyAnalytics();  // registers the remote defaults
  // Runs after ReadyAnalytics so that its defaults are the last ones set. Without the zero delay
  // the second interstitial, 2 s after the first one closed, could be refused.
  SetInterDelay(0);
  MaxAdsManagerWrapper* w = ReadyWrapper();
  for (int k = 0; k < 2; ++k) {
    w->ShowInterstitial();
    ASSERT_TRUE(RunShownAd());
    Seconds(2);
  }
  // Both adverts must have been shown in each row, so an expected 0 below means that the event was
  // withheld and not that the advert was missing.
  EXPECT_EQ(Attributions(), 2);
  EXPECT_EQ(Events("D0Impression"), c.expected);
}

// InstallDay expects 2 because each of the two interstitials counts, not just the first of the
// day. DayAfter stores yesterday's local date.
INSTANTIATE_TEST_SUITE_P(Days, D0ImpressionTest,
                         ::testing::Values(D0Case{"InstallDay", 0, false, 2}, D0Case{"DayAfter", -1, false, 0},
                                           D0Case{"UtcDateIsNotTheLocalDay", 0, true, 0},
                                           D0Case{"NoFirstRunDate", 99, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaxAdsManagerWrapperTest, NoD0ImpressionWhileAnalyticsIsOff) {
  // Today's date is stored, so the install-day condition holds and only the missing analytics can
  // stop the event.
  fr::PreferenceStore::Of(world()).SetString(Constants::D0AdDateKey,
                                          MaxAdsManagerWrapper::LocalDateText(world().clock().NowLocal()));
  // The dependency answer is put off for 100 s, far longer than the test runs.
  fr::Settings::Of(world()).Set("services.check_delay_seconds", 100.0);
  world().CreateObject("Firebase")->AddComponent<FireBaseInitialization>();  // no answer yet
  MaxAdsManagerWrapper* w = ReadyWrapper();
  ASSERT_FALSE(FireBaseInitialization::firebaseInitialized);
  w->ShowInterstitial();
  world().Step(0.1);
  EXPECT_EQ(Attributions(), 1);
  EXPECT_EQ(Events("D0Impression"), 0);
}

TEST(MaxAdsManagerWrapperDateText, IsTheCivilDateOfTheInstant) {
  EXPECT_EQ(MaxAdsManagerWrapper::LocalDateText(Noon()), "2030-06-15");
  // Noon plus 12 hours is exactly midnight and already belongs to the next day, while one second
  // earlier is still the 15th.
  EXPECT_EQ(MaxAdsManagerWrapper::LocalDateText(Noon() + std::chrono::hours(12)), "2030-06-16");
  EXPECT_EQ(MaxAdsManagerWrapper::LocalDateText(Noon() + std::chrono::hours(12) - std::chrono::seconds(1)),
            "2030-06-15");
  EXPECT_EQ(MaxAdsManagerWrapper::LocalDateText(fr::WallTime(std::chrono::seconds(0))), "1970-01-01");
}

// ---------------------------------------------------------------- revenue

class RevenueTest : public MaxAdsManagerWrapperTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RevenueTest, EachPaidImpressionSendsOneEventWhenAnalyticsIsUpAndOneReportAlways) {
  const bool analyticsUp = GetParam();
  if (analyticsUp) ReadyAnalytics();
  // No wait between interstitials is wanted here, so the delay is removed before the wrapper is
  // used.
  SetInterDelay(0);
  MaxAdsManagerWrapper* w = ReadyWrapper();
  MakeFacade();
  std::vector<Ads::Notification> paid;
  // All five formats append to one list, so it holds the impressions in the order they were paid.
  // The loop below relies on that order to match them with the reports by index.
  for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen, Format::Banner, Format::MRec})
    ads().Subscribe(f, AdEvent::RevenuePaid, [&](const Ads::Notification& n) { paid.push_back(n); });

  auto runAd = [&] {
    EXPECT_TRUE(RunShownAd());
    Seconds(2);
  };
  w->ShowInterstitial();
  runAd();
  w->ShowRewardedVideo([] {});
  runAd();
  w->ShowAppOpen();
  runAd();
  w->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  w->ShowRectBanner(MaxAdsManagerWrapper::BannerPosition::BottomLeft);
  // Banners have no end to wait for, so a fixed two seconds lets both report their first paid
  // impression.
  Seconds(2);

  ASSERT_EQ(paid.size(), 5u);
  EXPECT_EQ(RevenueReports(), 5);
  // Revenue reports do not depend on analytics, but the ad_impression events do: 5 against 0 for
  // the same five adverts.
  EXPECT_EQ(Events("ad_impression"), analyticsUp ? 5 : 0);
  const auto events = analytics().RecordsOf("analytics");
  const auto reports = analytics().RecordsOf("ad_revenue");
  // Position in the analytics log, which also holds events of other names. It moves forward only,
  // so the order of the events is checked along with their content.
  int event = 0;
  for (size_t k = 0; k < paid.size(); ++k) {
    const Ads::Notification& n = paid[k];
    SCOPED_TRACE(n.adFormat);
    const auto& report = reports[k].params;
    EXPECT_EQ(report.at("network"), n.networkName);
    EXPECT_EQ(report.at("ad_unit"), n.adUnitId);
    EXPECT_DOUBLE_EQ(report.at("revenue").get<double>(), n.revenue);
    EXPECT_EQ(report.at("currency"), "USD");
    // Compared as ordered JSON, so the keys must come in this order too.
    EXPECT_EQ(report.at("callback_params"), (nlohmann::ordered_json{{"ad_unit", n.adUnitId}, {"ad_type", n.adFormat}}));
    // With analytics off there are no events to match, but the reports of all five impressions are
    // still checked above.
    if (!analyticsUp) continue;
    while (static_cast<size_t>(event) < events.size() && events[static_cast<size_t>(event)].name != "ad_impression")
      ++event;
    // Guards the index below when fewer ad_impression events exist than impressions paid.
    ASSERT_LT(static_cast<size_t>(event), events.size());
    const auto& params = events[static_cast<size_t>(event++)].params;
    const nlohmann::ordered_json expected = {{"ad_platform", "AppLovin"}, {"ad_source", n.networkName},
                                             {"ad_unit_name", n.adUnitId}, {"ad_format", n.adFormat},
                                             {"value", n.revenue},          {"currency", "USD"}};
    EXPECT_EQ(params, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Analytics, RevenueTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AnalyticsUp" : "AnalyticsOff"); });

// ---------------------------------------------------------------- banners

TEST_F(MaxAdsManagerWrapperTest, BannersFollowTheirCallsAndSwitchTheBackingBar) {
  MaxAdsManagerWrapper* w = ReadyWrapper();
  MasterAdsWrapper* facade = MakeFacade();
  facade->BannerBar = world().CreateObject("Bar");
  // The bar is off at the start, so finding it on later is the work of the show calls.
  facade->BannerBar->SetActive(false);
  w->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  w->ShowRectBanner(MaxAdsManagerWrapper::BannerPosition::BottomLeft);
  auto banner = ads().Banner(Format::Banner, w->BannerID);
  auto rect = ads().Banner(Format::MRec, w->RectBannerID);
  // Both lookups can come back empty, so this must stop the test before they are dereferenced.
  ASSERT_TRUE(banner && rect);
  EXPECT_TRUE(banner->visible && banner->Adaptive());
  EXPECT_EQ(banner->position, MaxAdsManagerWrapper::BannerPosition::TopCenter);
  EXPECT_TRUE(rect->visible);
  EXPECT_EQ(rect->position, MaxAdsManagerWrapper::BannerPosition::BottomLeft);
  // No frame has run since the calls, so the banners and the bar have to change inside them.
  EXPECT_TRUE(facade->BannerBar->activeSelf());
  w->HideBanner();
  w->HideRectBanner();
  // Looked up again for its current state. The banner still exists after hiding and is only marked
  // invisible.
  EXPECT_FALSE(ads().Banner(Format::Banner, w->BannerID)->visible);
  EXPECT_FALSE(ads().Banner(Format::MRec, w->RectBannerID)->visible);
  EXPECT_FALSE(facade->BannerBar->activeSelf());
}

}  // namespace
}  // namespace game::test
