/*
 * Checks that an event logged through a World ends up twice, as a JSON line in the service
 * folder's file and as a record in AnalyticsLog's memory, and what remains when one of the two is
 * lost or refused. Events enter through Analytics::LogEvent; the tests then read the file back
 * with ReadJsonLines and compare it with what AnalyticsLog holds for the same World. Memory
 * belongs to one World, while the file outlives it. A test that expects log messages creates its
 * LogCapture before the calls that cause them.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsLog.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

// The text must be valid ISO 8601, since the parse result is dereferenced unchecked.
WallTime Instant(const char* iso) { return ParseIso8601(iso)->utc; }

// Members are built in order and destroyed in reverse, so the folder exists before the World and
// outlasts it. The World is given no path, yet its events land in this folder.
class AnalyticsTest : public ::testing::Test {
 protected:
  // A fixed virtual start makes time stamps exact: after RunFor(10.0) an event carries 12:00:10Z.
  void SetUp() override { world_.UseVirtualClock(Instant("2026-03-01T12:00:00Z")); }

  test::ServiceFolder folder_;
  World world_;
};

TEST_F(AnalyticsTest, EventsWithAndWithoutParamsGoToTheFileAndToMemory) {
  Analytics& analytics = Analytics::Of(world_);
  EXPECT_TRUE(analytics.LogEvent("KEL4_MainMenu"));
  world_.RunFor(10.0);
  EXPECT_TRUE(analytics.LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                   {"ad_source", "Net"},
                                                   {"value", 0.0125},
                                                   {"count", int64_t{3}},
                                                   {"currency", "USD"}}));
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 2u);
  // Comparing the whole text also pins key order and number format. An event without parameters
  // still carries an empty params object.
  EXPECT_EQ(lines[0].dump(),
            R"({"service":"analytics","name":"KEL4_MainMenu","params":{},"time":"2026-03-01T12:00:00Z"})");
  // Parameters keep the order of the call; sorted keys would put count and currency before value.
  EXPECT_EQ(lines[1].dump(),
            R"({"service":"analytics","name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"Net",)"
            R"("value":0.0125,"count":3,"currency":"USD"},"time":"2026-03-01T12:00:10Z"})");
  const AnalyticsLog& log = AnalyticsLog::Of(world_);
  EXPECT_EQ(log.Count("KEL4_MainMenu"), 1);
  EXPECT_EQ(log.Count("analytics", "ad_impression"), 1);
  EXPECT_EQ(log.Count("progression", "ad_impression"), 0);
  ASSERT_NE(log.Last("analytics", "ad_impression"), nullptr);
  EXPECT_EQ(log.Last("analytics", "ad_impression")->params, lines[1]["params"]);
  EXPECT_EQ(log.RecordsOf("analytics").size(), 2u);
  EXPECT_EQ(log.File(), folder_.analyticsFile());
}

TEST_F(AnalyticsTest, LinesAreAppendedAcrossLaunches) {
  {
    // The inner scope destroys this World before world_ logs, so it plays the part of an earlier
    // launch whose line must survive.
    World first;
    Analytics::Of(first).LogEvent("A");
  }
  Analytics::Of(world_).LogEvent("B");
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "A");
  EXPECT_EQ(lines[1]["name"], "B");
  EXPECT_EQ(AnalyticsLog::Of(world_).Records().size(), 1u);  // memory is this launch only
}

TEST_F(AnalyticsTest, DisabledCollectionWritesNothing) {
  // Each pass has its own folder and World, because a pass ends by writing a line and the next one
  // expects no file.
  for (bool bySetting : {false, true}) {
    SCOPED_TRACE(bySetting ? "setting" : "switch");
    test::ServiceFolder folder;
    World world;
    // The setting is in place before Analytics is first fetched for this World; the switch can
    // only be thrown afterwards.
    if (bySetting) Settings::Of(world).Set("analytics.collection_enabled", false);
    Analytics& analytics = Analytics::Of(world);
    if (!bySetting) analytics.SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(analytics.IsCollectionEnabled());
    EXPECT_FALSE(analytics.LogEvent("KEL4_Garage"));
    EXPECT_FALSE(analytics.LogEvent("ad_impression", {{"value", 1.0}}));
    EXPECT_FALSE(std::filesystem::exists(folder.analyticsFile()));
    EXPECT_TRUE(AnalyticsLog::Of(world).Records().empty());
    // The switch also overrides a setting of false. The single line found afterwards shows that
    // refused events were not held back and written later.
    analytics.SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(analytics.LogEvent("KEL4_Garage"));
    EXPECT_EQ(test::ReadJsonLines(folder.analyticsFile()).size(), 1u);
  }
}

TEST_F(AnalyticsTest, ANumberThatIsNotFiniteDropsTheEvent) {
  Analytics& analytics = Analytics::Of(world_);
  LogCapture cap;
  // JSON has no NaN or infinity. One such value drops the whole event, valid ad_source included,
  // with one error per event, hence 2.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(analytics.LogEvent("ad_impression", {{"ad_source", "Net"}, {"value", bad}}));
  }
  EXPECT_EQ(cap.Count(LogLevel::Error, "Analytics event ad_impression dropped: parameter value is not a finite number"),
            2);
  EXPECT_TRUE(AnalyticsLog::Of(world_).Records().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_.analyticsFile()));
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8StillMakesAValidLine) {
  // The literal is split after \xfe because a following b would be read as part of the hex escape.
  Analytics::Of(world_).LogEvent("odd", {{"text", std::string("a\xff\xfe" "b")}, {"quote", "\"\n"}});
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 1u);
  // A discarded value is what the JSON library gives for text it could not parse, so this must
  // hold before the fields are read. The quote and line break must come back unchanged from a
  // single line.
  ASSERT_FALSE(lines[0].is_discarded());
  EXPECT_EQ(lines[0]["params"]["quote"], "\"\n");
}

TEST_F(AnalyticsTest, ADataFolderDeletedWhileRunningIsMadeAgainForTheNextLine) {
  Analytics& analytics = Analytics::Of(world_);
  analytics.LogEvent("A");
  // The whole folder goes, so line A is lost for good and the file restarts with B.
  std::filesystem::remove_all(folder_.analyticsFile().parent_path());
  LogCapture cap;
  analytics.LogEvent("B");
  analytics.LogEvent("C");
  // Comparing the full list proves that B caused the only error and C, which found the file again,
  // caused none.
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            std::vector<std::string>{"Analytics log " + folder_.analyticsFile().string() +
                                     " disappeared while running; starting it again"});
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "B");
  EXPECT_EQ(lines[1]["name"], "C");
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndMemoryKeepsEverything) {
  // An ordinary file now holds the data folder's name, so the folder cannot be made. The stream is
  // a temporary and closes at the end of this statement.
  std::ofstream(folder_.data()) << "a file where the data folder should be";
  Analytics& analytics = Analytics::Of(world_);
  LogCapture cap;
  analytics.LogEvent("A");
  analytics.LogEvent("B");
  const std::string prefix = "Analytics log " + folder_.analyticsFile().string() + " cannot be written: ";
  int reports = 0;
  for (const std::string& text : cap.Texts(LogLevel::Error)) {
    // rfind with position 0 tests for a prefix. The reason in the middle of the message is left
    // unchecked; only its start and ending are fixed.
    if (text.rfind(prefix, 0) == 0) {
      ++reports;
      EXPECT_NE(text.find("; records are kept in memory only"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(AnalyticsLog::Of(world_).Records().size(), 2u);
}

TEST_F(AnalyticsTest, MemoryKeepsTheNewestRecordsUpToItsLimit) {
  AnalyticsLog& log = AnalyticsLog::Of(world_);
  log.SetFile(folder_.root() / "big.jsonl");
  // The <= appends one record more than the limit: e0 drops out of memory, e1 becomes the oldest,
  // and the file still holds MemoryLimit + 1 lines.
  for (size_t i = 0; i <= AnalyticsLog::MemoryLimit; ++i) log.Append("analytics", std::string("e").append(std::to_string(i)));
  ASSERT_EQ(log.Records().size(), AnalyticsLog::MemoryLimit);
  EXPECT_EQ(log.Records().front().name, "e1");
  EXPECT_EQ(test::ReadJsonLines(folder_.root() / "big.jsonl").size(), AnalyticsLog::MemoryLimit + 1);
  log.ClearMemory();
  EXPECT_EQ(log.Count("e5"), 0);
}

}  // namespace
}  // namespace fr
