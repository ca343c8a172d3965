/*
 * Checks banner and rectangle adverts in the ad mediation simulator against a world whose time the
 * tests advance by hand. The fixture subscribes to the load, failure and revenue notifications of
 * both formats and records them in arrival order, and the tests count that record or read its last
 * entry. Most of them initialise first, create and show a banner, then run past the one second
 * load latency or the thirty second refresh. The state read back through Banner and VisibleBanners
 * is checked alongside the notifications.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdMediation.h"

namespace fr {
namespace {

using Ads = AdMediation;
using Format = Ads::AdFormat;
using Event = Ads::AdEvent;
using Pos = Ads::BannerPosition;

// One frame at 60 frames a second, added to a whole delay so that the frame in which it ends has
// surely run.
constexpr double kFrame = 1.0 / 60.0;

class AdMediationBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Format f : {Format::Banner, Format::MRec})
      for (Event e : {Event::Loaded, Event::LoadFailed, Event::RevenuePaid})
        ads_.Subscribe(f, e, [this](const Ads::Notification& n) { seen_.push_back(n); });
  }
  // The key has to be set before initialising, and the simulator becomes ready only after a second
  // of world time. A failed ASSERT here leaves this helper, not the calling test.
  void Initialise() {
    ads_.SetSdkKey("test-key");
    ads_.InitializeSdk();
    world_.RunFor(1.0 + kFrame);
    ASSERT_TRUE(ads_.IsInitialized());
  }
  // An empty id counts the notifications of every ad unit of the format.
  int Count(Event e, Format f, const std::string& id = "") const {
    int n = 0;
    for (const auto& s : seen_)
      if (s.event == e && s.format == f && (id.empty() || s.adUnitId == id)) ++n;
    return n;
  }

  // The world comes first because the reference below is obtained from it during construction.
  World world_;
  Ads& ads_ = Ads::Of(world_);
  std::vector<Ads::Notification> seen_;
};

TEST_F(AdMediationBannerTest, BannersAtTheNineAnchorsWithTheAdaptiveParameter) {
  const Pos positions[] = {Pos::TopLeft,     Pos::TopCenter,  Pos::TopRight,     Pos::CenterLeft, Pos::Centered,
                           Pos::CenterRight, Pos::BottomLeft, Pos::BottomCenter, Pos::BottomRight};
  const char* names[] = {"TopLeft",     "TopCenter",  "TopRight",     "CenterLeft", "Centered",
                         "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
  Initialise();
  // All nine are created at the same moment, so one wait covers every load.
  for (int i = 0; i < 9; ++i) {
    const std::string id = std::string("banner-").append(std::to_string(i));
    ads_.CreateBanner(id, positions[i]);
    ads_.SetBannerExtraParameter(id, "adaptive_banner", "true");
    ads_.ShowBanner(id);
  }
  world_.RunFor(1.0 + kFrame);
  ASSERT_EQ(ads_.VisibleBanners().size(), 9u);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(names[i]);
    const std::string id = std::string("banner-").append(std::to_string(i));
    auto b = ads_.Banner(Format::Banner, id);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->position, positions[i]);
    EXPECT_STREQ(Ads::PositionName(b->position), names[i]);
    EXPECT_TRUE(b->visible);
    EXPECT_TRUE(b->loaded);
    EXPECT_TRUE(b->Adaptive());
    EXPECT_EQ(b->extraParameters.at("adaptive_banner"), "true");
    // Counting by id shows that each banner paid once; a total of nine could hide one paying twice
    // and another not at all.
    EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner, id), 1);
  }
  for (const auto& n : seen_)
    if (n.event == Event::RevenuePaid) {
      EXPECT_EQ(n.adFormat, "BANNER");
      EXPECT_GT(n.revenue, 0.0);
      EXPECT_EQ(n.networkName, "FireRig Test Network");
    }
  // Number 4 is the centred banner. Hiding takes it out of the visible list, but it can still be
  // looked up.
  ads_.HideBanner("banner-4");
  EXPECT_EQ(ads_.VisibleBanners().size(), 8u);
  EXPECT_FALSE(ads_.Banner(Format::Banner, "banner-4").value().visible);
}

TEST_F(AdMediationBannerTest, RectangleBannerIsSeparateAndNotAdaptive) {
  Initialise();
  ads_.CreateMRec("rect", Pos::BottomLeft);
  ads_.ShowMRec("rect");
  world_.RunFor(1.1);
  auto rect = ads_.Banner(Format::MRec, "rect");
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->position, Pos::BottomLeft);
  EXPECT_FALSE(rect->Adaptive());
  // Ad units are kept per format, so the rectangle's id finds nothing among the ordinary banners.
  EXPECT_FALSE(ads_.Banner(Format::Banner, "rect").has_value());
  ASSERT_EQ(Count(Event::RevenuePaid, Format::MRec), 1);
  // Revenue follows the load, so the payment is the last notification recorded.
  EXPECT_EQ(seen_.back().adFormat, "MREC");
  ads_.HideMRec("rect");
  EXPECT_TRUE(ads_.VisibleBanners().empty());
}

TEST_F(AdMediationBannerTest, CreatingAgainMovesTheBannerAndKeepsItsAdvert) {
  Initialise();
  ads_.CreateBanner("b", Pos::TopCenter);
  ads_.ShowBanner("b");
  world_.RunFor(1.1);
  // The second create only moves the existing banner. The wait that follows is longer than a load
  // but far shorter than a refresh, so a second Loaded could come only from creating again.
  ads_.CreateBanner("b", Pos::BottomCenter);
  ads_.ShowBanner("b");
  world_.RunFor(2.0);
  EXPECT_EQ(ads_.Banner(Format::Banner, "b").value().position, Pos::BottomCenter);
  EXPECT_EQ(Count(Event::Loaded, Format::Banner), 1);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 1);
}

TEST_F(AdMediationBannerTest, PaysOncePerAdvertShownAndRefreshesOnlyWhileVisible) {
  Initialise();
  ads_.CreateBanner("b", Pos::TopCenter);
  world_.RunFor(1.1);
  EXPECT_EQ(Count(Event::Loaded, Format::Banner), 1);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 0);  // loaded but never seen
  ads_.ShowBanner("b");
  world_.RunFrames(1);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 1);
  // Still short of the 30 s refresh, so the same advert must not pay again merely for staying on
  // screen.
  world_.RunFor(29.0);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 1);
  world_.RunFor(2.5);  // refresh after 30 s, new advert after the load latency
  EXPECT_EQ(Count(Event::Loaded, Format::Banner), 2);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 2);
  ads_.HideBanner("b");
  // Twice the refresh interval passes while hidden, and no payment may come from it.
  world_.RunFor(60.0);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 2);
  ads_.ShowBanner("b");  // the refresh that came due while hidden happens now
  world_.RunFor(1.1);
  EXPECT_EQ(Count(Event::Loaded, Format::Banner), 3);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 3);
}

TEST_F(AdMediationBannerTest, NoFillFailsAndTriesAgainAtTheRefresh) {
  Initialise();
  // Fill is switched off before the create call because creating a banner starts its load.
  ads_.SetFill(false);
  ads_.CreateBanner("b", Pos::TopCenter);
  ads_.ShowBanner("b");
  world_.RunFor(1.1);
  ASSERT_EQ(Count(Event::LoadFailed, Format::Banner), 1);
  EXPECT_EQ(seen_.back().errorCode, Ads::ErrorNoFill);
  EXPECT_FALSE(ads_.Banner(Format::Banner, "b").value().loaded);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 0);
  ads_.SetFill(true);
  // Covers the 30 s wait for the next try plus one second of loading, with half a second to spare.
  world_.RunFor(31.5);
  EXPECT_TRUE(ads_.Banner(Format::Banner, "b").value().loaded);
  EXPECT_EQ(Count(Event::RevenuePaid, Format::Banner), 1);
}

TEST_F(AdMediationBannerTest, DestroyedBannerStopsEverything) {
  Initialise();
  ads_.CreateBanner("b", Pos::TopCenter);
  ads_.ShowBanner("b");
  // The banner goes while its first load is still under way. Forty seconds would be enough for
  // that load and a refresh to report, so an empty record shows that both were dropped.
  ads_.DestroyBanner("b");
  world_.RunFor(40.0);
  EXPECT_FALSE(ads_.Banner(Format::Banner, "b").has_value());
  EXPECT_TRUE(seen_.empty());
}

TEST_F(AdMediationBannerTest, MisuseIsReportedAndChangesNothing) {
  // Declared before the first call, since the warning about missing initialisation is logged
  // inside that call.
  LogCapture cap;
  ads_.CreateBanner("b", Pos::TopCenter);  // before initialisation
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Ad mediation is not initialised: banner b is not created"));
  EXPECT_FALSE(ads_.Banner(Format::Banner, "b").has_value());
  Initialise();
  ads_.ShowBanner("missing");
  ads_.SetBannerExtraParameter("missing", "adaptive_banner", "true");
  // ShowBanner and SetBannerExtraParameter log the same text for an unknown id, hence two.
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Ad mediation: banner missing was not created"), 2);
  ads_.CreateBanner("", Pos::TopCenter);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Ad mediation: a banner ad unit id is empty; nothing is created"));
  // Banner formats are refused here whatever the id, and the message names the calls that do load
  // them.
  ads_.LoadAd(Format::Banner, "b");
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Ad mediation: BANNER units load through CreateBanner / CreateMRec"));
  // Longer than a load takes, so a load started by mistake in any call above would show up in the
  // record.
  world_.RunFor(2.0);
  EXPECT_TRUE(ads_.VisibleBanners().empty());
  EXPECT_TRUE(seen_.empty());
}

}  // namespace
}  // namespace fr
