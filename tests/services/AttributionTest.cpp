/*
 * Checks the two attribution services, one for event tokens and one for ad revenue. Both validate
 * their input, then pass accepted reports to the file and memory that analytics events use, told
 * apart by the service field. Rejected input returns false, logs an error and leaves no record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdRevenueAttribution.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/EventAttribution.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

// As members are destroyed in reverse order, the World goes before the folder it writes to.
class AttributionTest : public ::testing::Test {
 protected:
  test::ServiceFolder folder_;
  World world_;
};

TEST_F(AttributionTest, EachTrackedEventIsOneLine) {
  EventAttribution& attribution = EventAttribution::Of(world_);
  EXPECT_TRUE(attribution.TrackEvent("ab12cd"));
  // Repeating a token is not treated as a duplicate; both calls are recorded.
  EXPECT_TRUE(attribution.TrackEvent("ab12cd"));
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["service"], "attribution");
  EXPECT_EQ(lines[1]["name"], "event");
  EXPECT_EQ(lines[1]["params"].dump(), R"({"event_token":"ab12cd"})");
  EXPECT_EQ(AnalyticsLog::Of(world_).Count("attribution", "event"), 2);
}

TEST_F(AttributionTest, MalformedEventTokensAreRejected) {
  EventAttribution& attribution = EventAttribution::Of(world_);
  LogCapture cap;
  // The cases cover no text, 5 and 7 characters, and then tokens of the right length with an
  // upper-case letter, a hyphen or a space.
  for (const char* token : {"", "ab12c", "ab12cde", "AB12CD", "ab-12c", "ab 12c"}) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(attribution.TrackEvent(token));
    EXPECT_TRUE(cap.Has(LogLevel::Error, std::string("Attribution event token \"") + token +
                                             "\" is malformed: 6 lower-case letters and digits expected"));
  }
  EXPECT_TRUE(AnalyticsLog::Of(world_).Records().empty());
}

TEST_F(AttributionTest, EachAdRevenueReportIsOneLineInOrder) {
  AdRevenueAttribution::Report report;
  report.source = "mediation";
  report.revenue = 0.0125;
  report.network = "Net";
  report.adUnit = "inter-1";
  report.placement = "menu";
  report.callbackParams = {{"ad_unit", "inter-1"}, {"ad_type", "INTER"}};
  EXPECT_TRUE(AdRevenueAttribution::Of(world_).TrackAdRevenue(report));
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["service"], "ad_revenue");
  EXPECT_EQ(lines[0]["name"], "ad_revenue");
  // The line has its own field order, not that of the assignments above, and currency is USD
  // though the report never set it. Callback parameters keep the order given: ad_unit stays before
  // ad_type.
  EXPECT_EQ(lines[0]["params"].dump(),
            R"({"source":"mediation","network":"Net","ad_unit":"inter-1","placement":"menu","revenue":0.0125,)"
            R"("currency":"USD","callback_params":{"ad_unit":"inter-1","ad_type":"INTER"}})");
}

TEST_F(AttributionTest, ARevenueThatIsNotAnAmountIsRejected) {
  AdRevenueAttribution& attribution = AdRevenueAttribution::Of(world_);
  LogCapture cap;
  // A test for negative amounts alone would let NaN and infinity through, as neither compares
  // below 0.
  for (double bad : {-0.01, std::nan(""), std::numeric_limits<double>::infinity()}) {
    AdRevenueAttribution::Report report;
    report.network = "Net";
    report.revenue = bad;
    EXPECT_FALSE(attribution.TrackAdRevenue(report));
  }
  EXPECT_EQ(cap.Count(LogLevel::Error, "Ad revenue report from Net dropped: the revenue is not a finite amount of 0 or more"),
            3);
  // The revenue is left at its default. The single record at the end is this report, so the three
  // rejected ones stored nothing.
  AdRevenueAttribution::Report free;
  free.network = "Net";
  EXPECT_TRUE(attribution.TrackAdRevenue(free));  // 0 is an amount
  EXPECT_EQ(AnalyticsLog::Of(world_).Records().size(), 1u);
}

}  // namespace
}  // namespace fr
