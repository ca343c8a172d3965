/*
 * Checks the progression events that end up in the analytics file. A fixture gives each test its
 * own folder and World; events sent before Initialize are refused and leave no file, and after it
 * the first line is session_start, followed by one line per event. The tests read both the
 * in-memory records and the JSON lines on disk.
 */
#include "engine/services/ProgressionAnalytics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsLog.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

using Kind = ProgressionAnalytics::Kind;

// The folder is declared first, so it exists before the World is built and outlives it.
class ProgressionAnalyticsTest : public ::testing::Test {
 protected:
  test::ServiceFolder folder_;
  World world_;
  ProgressionAnalytics& progression_ = ProgressionAnalytics::Of(world_);
};

TEST_F(ProgressionAnalyticsTest, EventsBeforeInitialisationAreDropped) {
  LogCapture cap;
  EXPECT_FALSE(progression_.AddProgressionEvent(Kind::Start, "Mode_1_Level_", "3"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Progression event dropped: progression analytics is not initialised"));
  EXPECT_TRUE(AnalyticsLog::Of(world_).Records().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_.analyticsFile()));
}

TEST_F(ProgressionAnalyticsTest, InitialiseOnceThenEachKindIsOneLine) {
  // The key must be set before Initialize, which writes it into the session_start line.
  Settings::Of(world_).Set("progression.game_key", "game-123");
  progression_.Initialize();
  // The repeated call adds no second session_start: the four lines expected below are one start
  // and three events.
  progression_.Initialize();
  EXPECT_TRUE(progression_.IsInitialized());
  const struct {
    Kind kind;
    const char* name;
    const char* environment;
    const char* stage;
  } cases[] = {{Kind::Start, "Start", "Mode_1_Level_", "3"},
               {Kind::Complete, "Complete", "Mode_1_Level_", "3"},
               {Kind::Fail, "Fail", "RoboMode_Level_", "12"}};
  for (const auto& c : cases) EXPECT_TRUE(progression_.AddProgressionEvent(c.kind, c.environment, c.stage));
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["service"], "progression");
  EXPECT_EQ(lines[0]["name"], "session_start");
  EXPECT_EQ(lines[0]["params"].dump(), R"({"game_key":"game-123"})");
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(lines[i + 1]["service"], "progression");
    EXPECT_EQ(lines[i + 1]["name"], "progression");
    EXPECT_EQ(lines[i + 1]["params"].dump(), std::string(R"({"kind":")") + cases[i].name + R"(","environment":")" +
                                                 cases[i].environment + R"(","stage":")" + cases[i].stage + R"("})");
  }
  EXPECT_EQ(AnalyticsLog::Of(world_).Count("progression", "progression"), 3);
}

}  // namespace
}  // namespace fr
