// The daily-rewards calendar: the clock from a web time server on the loopback address (a good,
// malformed, failing, slow or refused answer) or the device, the day rules over saved keys
// (including damaged ones), and claiming.
#include "game/frontend/rewards/DailyRewards.h"
#include "game/frontend/rewards/DailyRewardUI.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "FrontendTestSupport.h"
#include "engine/data/Settings.h"
#include "game/core/Constants.h"
#include "tests/support/LocalHttpServer.h"

namespace game::test {
namespace {

using fr::test::HttpResponse;
using fr::test::LocalHttpServer;
using std::chrono::hours;
using std::chrono::minutes;

TEST(DailyRewardsClockTest, OnlyTheServicesExactTimeFormIsRead) {
  // Midnight of the date used in the cases, to which the expected hours and minutes are added.
  const fr::WallTime day = fr::WallTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 26));
  struct Case {
    std::string text;
    int deviceOffset;
    std::optional<fr::WallTime> local;
  };
  // An accepted time is converted from its own offset to the device's, given in minutes.
  // 07:01+01:00 is 06:01 UTC, so a device at offset 0 gets 06:01, and 00:30+02:00 falls on the
  // previous day at 22:30. Refused are seconds, "Z", a space for the "T", an offset without its
  // colon, impossible dates or hours, and trailing characters.
  const Case cases[] = {
      {"2026-12-26T07:01+01:00", 60, day + hours(7) + minutes(1)},
      {"2026-12-26T07:01+01:00", 0, day + hours(6) + minutes(1)},
      {"2026-12-26T07:01-05:30", -330, day + hours(7) + minutes(1)},
      {"2026-12-26T00:30+02:00", 0, day - hours(1) - minutes(30)},
      {"2026-12-26T07:01:00+01:00", 60, std::nullopt},
      {"2026-12-26T07:01Z", 0, std::nullopt},
      {"2026-12-26 07:01+01:00", 60, std::nullopt},
      {"2026-12-26T07:01+0100", 60, std::nullopt},
      {"2026-13-26T07:01+01:00", 60, std::nullopt},
      {"2026-02-30T07:01+01:00", 60, std::nullopt},
      {"2026-12-26T24:01+01:00", 60, std::nullopt},
      {"2026-12-26T07:01+01:00 ", 60, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DailyRewardsCore::ParseWorldClock(c.text, c.deviceOffset), c.local) << c.text;

  // This step just takes the text out of the JSON and does not check its form, so "x" passes.
  // Broken JSON, a wrong type or a missing field gives nothing.
  EXPECT_EQ(DailyRewardsCore::CurrentDateTimeOf(R"({"currentDateTime": "x", "utcOffset": "+01:00"})"), "x");
  for (const char* bad : {"", "not json", "[]", R"({"currentDateTime": 5})", R"({"utcOffset": "+01:00"})"})
    EXPECT_FALSE(DailyRewardsCore::CurrentDateTimeOf(bad)) << bad;
}

class DailyRewardsTest : public FrontendTest {
 protected:
  // The proxy variables exempt the loopback address, so that requests reach the local server even
  // on a machine with a proxy set up.
  DailyRewardsTest() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    DailyRewards::instance.Reset();
    DailyRewards::onInitialize.Clear();
    DailyRewards::onClaimPrize.Clear();
    // The events are static and these handlers capture the fixture, so the destructor has to clear
    // them; otherwise a later event would call into a destroyed object.
    DailyRewards::onInitialize.Add([this](bool error, const std::string&) { initialized_.push_back(error); });
    DailyRewards::onClaimPrize.Add([this](int day) { claimed_.push_back(day); });
  }
  ~DailyRewardsTest() override {
    DailyRewards::onInitialize.Clear();
    DailyRewards::onClaimPrize.Clear();
  }
  // A seven-day calendar; with the web clock off it knows the time in its first frame.
  DailyRewards* MakeCalendar(bool webClock) {
    auto* calendar = world().CreateObject("DailyRewards")->AddComponent<DailyRewards>();
    calendar->useWorldClockApi = webClock;
    // The position in the list decides the day: 100 coins on day 1 up to 1000 on day 7.
    for (int amount : {100, 200, 300, 400, 500, 750, 1000}) calendar->rewards.push_back({"COINS", amount, "coin"});
    return calendar;
  }
  // Frames until the clock is known, with a little real time for a web answer, at most ~10 s.
  int RunUntilInitialized(DailyRewards& calendar) {
    int frames = 0;
    for (; frames < 1000 && !calendar.isInitialized; ++frames) {
      Frame();
      // Frames advance the virtual clock at once, but the web answer needs real time to arrive.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return frames;
  }
  std::vector<bool> initialized_;
  std::vector<int> claimed_;
};

TEST_F(DailyRewardsTest, TheClockComesFromTheWebTimeServerOrAfterThreeFailedAttemptsFromTheDevice) {
  // The virtual clock: 2030-06-15T12:00Z, local 13:00 (+01:00).
  const fr::WallTime deviceLocal = world().clock().NowLocal();
  const fr::WallTime served = fr::WallTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 26)) + hours(7) + minutes(1);
  struct Case {
    std::string name;
    std::string response;
    double delay;
    bool fromServer;
    std::string errorEnd;
  };
  const Case cases[] = {
      {"good", HttpResponse(200, R"({"currentDateTime":"2026-12-26T07:01+01:00","dayOfTheWeek":"Saturday"})"), 0, true, ""},
      {"malformed time", HttpResponse(200, R"({"currentDateTime":"26/12/2026 07:01"})"), 0, false,
       "currentDateTime \"26/12/2026 07:01\" is not of the form yyyy-MM-dd'T'HH:mmzzz"},
      {"not json", HttpResponse(200, "<html>"), 0, false, "currentDateTime text: \"<html>\""},
      {"server error", HttpResponse(500, "{}"), 0, false, "HTTP status 500"},
      {"slow", HttpResponse(200, R"({"currentDateTime":"2026-12-26T07:01+01:00"})"), 1.5, false, ""},
      {"refused", "", 0, false, ""},
  };
  // Shorter than the 1.5 seconds the slow server waits, so that case runs into the timeout.
  fr::Settings::Of(world()).Set("web_time.timeout_seconds", 0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DailyRewards::instance.Reset();
    initialized_.clear();
    std::optional<LocalHttpServer> server;
    std::string url;
    if (c.name == "refused") {
      // The server is gone at the end of this block, which leaves an address where nothing listens
      // and the connection is refused.
      LocalHttpServer closed("x");
      url = closed.Url("/time");
    } else {
      // Held outside the block, so that the server stays up while the frames below wait for its
      // answer.
      server.emplace(c.response, false, c.delay);
      url = server->Url("/time");
    }
    fr::Settings::Of(world()).Set("web_time.url", url);
    fr::LogCapture log;
    DailyRewards* calendar = MakeCalendar(true);
    const int frames = RunUntilInitialized(*calendar);
    ASSERT_TRUE(calendar->isInitialized);
    EXPECT_GT(frames, 1) << "the answer is taken in a later frame";
    // Initialization is reported once and without an error even after falling back to the device
    // clock; the failed connection shows in isErrorConnect instead.
    EXPECT_EQ(initialized_, std::vector<bool>{false});
    EXPECT_EQ(calendar->worldClockUrl, url);
    EXPECT_EQ(calendar->isErrorConnect, !c.fromServer);
    if (c.fromServer) {
      EXPECT_EQ(calendar->now, served) << "minutes of the answer; the device's second is dropped again";
      EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
      EXPECT_EQ(server->requests(), 1);
      continue;
    }
    if (server) {  // a slow server takes the third connection once it answered the second
      for (int i = 0; i < 500 && server->requests() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_EQ(server->requests(), 3);
    }
    // Two retry messages and the final error message, one for each of the three attempts.
    EXPECT_EQ(log.Texts(fr::LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Error Loading World Clock. Retrying connection 1"));
    EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Error Loading World Clock. Retrying connection 2"));
    // A search from the end limited to position 0 can match only at the start, so this checks the
    // prefix.
    EXPECT_EQ(calendar->errorMessage.rfind("Error Loading World Clock:", 0), 0u);
    EXPECT_TRUE(calendar->errorMessage.ends_with(c.errorEnd)) << calendar->errorMessage;
    EXPECT_TRUE(log.Has(fr::LogLevel::Error, calendar->errorMessage));
    EXPECT_LE(std::chrono::abs(calendar->now - deviceLocal), minutes(1)) << "the device clock";
    world().Destroy(&calendar->gameObject());
    Frame();
  }
}

TEST_F(DailyRewardsTest, TheDayRulesOverTheSavedKeys) {
  DailyRewards* calendar = MakeCalendar(false);
  Frame();
  ASSERT_TRUE(calendar->isInitialized);
  const int offset = world().clock().UtcOffsetMinutes();
  struct Case {
    std::string name;
    std::optional<std::chrono::minutes> sinceClaim;  // nothing: no saved time
    std::string timeText;                            // used when sinceClaim is empty and not ""
    int lastSaved;
    int available, last;
    bool error;
  };
  // Less than 24 hours after a claim nothing is available, from 24 up to 48 hours the next day is,
  // and from 48 hours on the calendar starts again at day 1. It also restarts after day 7. A saved
  // time 25 hours ahead of the clock counts like one 25 hours back. An unreadable time or a day
  // outside the calendar logs one error and restarts.
  const Case cases[] = {
      {"first use", std::nullopt, "", 0, 1, 0, false},
      {"just claimed", minutes(0), "", 3, 0, 3, false},
      {"23 h 59 min later", hours(23) + minutes(59), "", 3, 0, 3, false},
      {"24 h later", hours(24), "", 3, 4, 3, false},
      {"47 h 59 min later", hours(47) + minutes(59), "", 3, 4, 3, false},
      {"48 h later: a missed day", hours(48), "", 3, 1, 0, false},
      {"the day after the last day", hours(30), "", 7, 1, 0, false},
      {"clock set back a day", -hours(25), "", 3, 4, 3, false},
      {"unreadable time", std::nullopt, "yesterday", 3, 1, 0, true},
      {"day beyond the calendar", hours(24), "", 9, 1, 0, true},
      {"negative day", hours(24), "", -1, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().SetInt(Constants::LastRewardKey, c.lastSaved);
    if (c.sinceClaim)
      prefs().SetString(Constants::LastRewardTimeKey, DailyRewards::RoundTripText(calendar->now - *c.sinceClaim, offset));
    else if (!c.timeText.empty())
      prefs().SetString(Constants::LastRewardTimeKey, c.timeText);
    else
      prefs().DeleteKey(Constants::LastRewardTimeKey);
    fr::LogCapture log;
    // Compared again after the check, because working out the available day must not pay anything.
    const int coins = prefs().GetInt(Constants::CoinsKey, 0);
    calendar->CheckRewards();
    EXPECT_EQ(calendar->availableReward, c.available);
    EXPECT_EQ(calendar->lastReward, c.last);
    EXPECT_EQ(log.Texts(fr::LogLevel::Error).size(), c.error ? 1u : 0u);
    EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), coins);
  }
}

TEST_F(DailyRewardsTest, AClaimIsSavedWithoutSecondsAndASecondClaimTheSameDayIsRefused) {
  DailyRewards* calendar = MakeCalendar(false);
  Frame();
  // Moves the clock to a point within the minute, so the saved text shows that the seconds are
  // dropped.
  calendar->now += std::chrono::seconds(37);  // the clock runs on between minutes
  calendar->ClaimPrize();
  EXPECT_EQ(claimed_, std::vector<int>{1});
  EXPECT_EQ(prefs().GetInt(Constants::LastRewardKey, 0), 1);
  // Local 13:00 at +01:00 on the virtual clock, plus the frame's time, without its seconds.
  EXPECT_EQ(prefs().GetString(Constants::LastRewardTimeKey, ""), "2030-06-15T13:00:00.0000000+01:00");
  EXPECT_EQ(calendar->availableReward, 0);

  fr::LogCapture log;
  // No reward is available after the first claim, so this call logs an error and changes neither
  // the event list nor the saved day.
  calendar->ClaimPrize();
  EXPECT_EQ(claimed_, std::vector<int>{1}) << "nothing paid twice";
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(prefs().GetInt(Constants::LastRewardKey, 0), 1);

  // Removes both keys, which brings the calendar back to its state before the first use.
  calendar->Reset();
  EXPECT_FALSE(prefs().HasKey(Constants::LastRewardKey));
  EXPECT_FALSE(prefs().HasKey(Constants::LastRewardTimeKey));
}

class DailyRewardCardTest : public FrontendTest {};

TEST_F(DailyRewardCardTest, ACardShowsItsGiftAndEachStateAndComesBackToItsAmount) {
  fr::GameObject* card = world().CreateObject("Card");
  auto* ui = card->AddComponent<DailyRewardUI>();
  ui->textDay = MakeText("Day");
  ui->textReward = MakeText("Amount");
  ui->imageRewardBackground = world().CreateObject("Background", card)->AddComponent<fr::Image>();
  ui->ClaimSprite = "claim";
  ui->UnclaimedSprite = "unclaimed";
  ui->Glow = Child(card, "Glow", false);
  ui->LowerPart = Child(card, "LowerPart", false);
  struct Case {
    Reward gift;
    bool showName;
    const char* amount;
  };
  // A positive amount is shown as a number, followed by the name if that is asked for. With an
  // amount of zero or less the name stands alone, whatever the flag says.
  const Case gifts[] = {{{"COINS", 100, "coin"}, false, "100"}, {{"COINS", 100, "coin"}, true, "100 COINS"},
                        {{"MYSTERY BOX", 0, "box"}, true, "MYSTERY BOX"}, {{"NOTHING", -5, ""}, false, "NOTHING"}};
  for (const Case& c : gifts) {
    SCOPED_TRACE(c.amount);
    ui->day = 3;
    ui->reward = c.gift;
    ui->showRewardName = c.showName;
    ui->state = DailyRewardUI::NotYetClaimable;
    ui->Initialize();
    EXPECT_EQ(ui->textDay->text(), "Day 3");
    EXPECT_EQ(ui->textReward->text(), c.amount);
    EXPECT_FALSE(ui->Glow->activeSelf());
  }
  struct Look {
    int state;
    const char* text;
    const char* background;
    bool glow, lower;
  };
  // The claimable and the claimed card share a background and differ in the glow and the lower
  // part. The unclaimable state comes last on purpose: its text must return from "CLAIMED" to that
  // of the last gift set above, "NOTHING".
  const Look looks[] = {{DailyRewardUI::ClaimableNow, "CLAIM NOW", "claim", true, false},
                        {DailyRewardUI::Claimed, "CLAIMED", "claim", false, true},
                        {DailyRewardUI::NotYetClaimable, "NOTHING", "unclaimed", false, false}};
  for (const Look& l : looks) {
    SCOPED_TRACE(l.text);
    ui->state = l.state;
    // Only the state has changed, so Refresh is enough and the card is not initialized again.
    ui->Refresh();
    EXPECT_EQ(ui->textReward->text(), l.text);
    EXPECT_EQ(ui->imageRewardBackground->sprite(), l.background);
    EXPECT_EQ(ui->Glow->activeSelf(), l.glow);
    EXPECT_EQ(ui->LowerPart->activeSelf(), l.lower);
  }
}

}  // namespace
}  // namespace game::test
