// The timed rewards' texts: the countdown, and the saved due time written and read back exactly,
// anything else refused (the schedule then restarts; the scenarios play that through the menu).
#include "game/frontend/rewards/TimeBasedReward.h"

#include <chrono>

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(TimeBasedRewardTextTest, TheCountdownShowsTheSpansHoursMinutesAndSeconds) {
  const std::pair<double, const char*> cases[] = {
      {90.0, "00:01:30"},    {7200.0, "02:00:00"}, {7199.9, "01:59:59"}, {0.0, "00:00:00"},
      {86399.0, "23:59:59"}, {36000.0, "10:00:00"}, {-5.0, "00:00:00"},  {90061.0, "01:01:01"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeBasedReward::GetFormattedTime(seconds), text) << seconds;
}

TEST(TimeBasedRewardTextTest, TheSavedDueTimeReadsBackExactlyAndNothingElseIsTakenForATime) {
  const fr::WallTime t = fr::WallTime(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) + std::chrono::hours(23) +
                         std::chrono::minutes(5) + std::chrono::seconds(9) + std::chrono::milliseconds(700);
  EXPECT_EQ(TimeBasedReward::DateTimeText(t), "2026-03-01 23:05:09");
  EXPECT_EQ(TimeBasedReward::ParseDateTimeText("2026-03-01 23:05:09"), std::chrono::floor<std::chrono::seconds>(t));
  for (const char* bad : {"null", "", "2026-02-30 10:00:00", "2026-03-01 24:00:00", "2026-03-01 10:60:00",
                          "2026-03-01T10:00:00", " 2026-03-01 10:00:00", "2026-03-01 10:00:00x", "2026-3-01 10:00:00",
                          "9999-01-01 00:00:00", "1600-01-01 00:00:00", "03/01/2026 10:00:00", "2026-03-01 1a:00:00"})
    EXPECT_FALSE(TimeBasedReward::ParseDateTimeText(bad)) << bad;
}

}  // namespace
}  // namespace game::test
