// Local notifications: stored in the data folder, shown when due (toast headless, the desktop
// through gdbus in the window, a toast when the desktop refuses), listed at the next start when
// they fell due while the game was closed, and a damaged file set aside instead of trusted.
#include "engine/services/LocalNotifications.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/DesktopNotifier.h"

namespace fr {
namespace {

namespace fs = std::filesystem;
using test::ReadText;

// 2030-06-15T12:00:00Z.
const WallTime kStart{std::chrono::seconds(1907755200)};

// Each world made here reads and writes the same sandbox data folder, so building a second one
// stands for the next start of the game.
class LocalNotificationsTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> MakeWorld(WallTime start) {
    auto world = sandbox_.MakeWorld();
    world->UseVirtualClock(start, 60);
    return world;
  }
  fs::path File() const { return sandbox_.data() / LocalNotifications::FileName; }
  nlohmann::json Stored() const { return nlohmann::json::parse(ReadText(File())); }

  test::ServiceFolder sandbox_;
};

TEST_F(LocalNotificationsTest, ANotificationIsStoredThenShownAsAToastWhenDue) {
  auto world = MakeWorld(kStart);
  LocalNotifications& n = LocalNotifications::Of(*world);
  n.Schedule("HURRY UP!", "COME BACK", 2.0, "6666");
  const nlohmann::json stored = Stored()["notifications"];
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["title"], "HURRY UP!");
  EXPECT_EQ(stored[0]["body"], "COME BACK");
  EXPECT_EQ(stored[0]["channel"], "6666");
  // The delay is in minutes: 2.0 from 12:00:00 gives 12:02:00, while RunFor counts seconds.
  EXPECT_EQ(stored[0]["fire_time"], "2030-06-15T12:02:00Z");

  LogCapture log;
  world->RunFor(119.0);
  EXPECT_EQ(n.shownCount(), 0) << "not before its time";
  EXPECT_TRUE(n.toasts().empty());
  world->RunFor(1.5);
  EXPECT_EQ(n.shownCount(), 1);
  ASSERT_EQ(n.toasts().size(), 1u);
  EXPECT_EQ(n.toasts()[0].title, "HURRY UP!");
  EXPECT_TRUE(log.Has(LogLevel::Info, "Local notification: HURRY UP! | COME BACK"));
  EXPECT_TRUE(n.pending().empty());
  EXPECT_TRUE(Stored()["notifications"].empty()) << "a shown notification leaves the file";

  world->RunFor(LocalNotifications::ToastSeconds);
  EXPECT_TRUE(n.toasts().empty()) << "the toast goes away by itself";
}

TEST_F(LocalNotificationsTest, WhatFellDueWhileClosedIsListedAtTheNextStartAndTheRestWaits) {
  {
    auto world = MakeWorld(kStart);
    LocalNotifications& n = LocalNotifications::Of(*world);
    // From 12:00 these fall due at 22:00 and 14:00. The later one is scheduled first, so a loader
    // that stopped at the first waiting entry would miss the other.
    n.Schedule("LATER", "in ten hours", 600.0, "6666");
    n.Schedule("SOON", "in two hours", 120.0, "6666");
  }
  LogCapture log;
  // The first world is gone by now, so everything known here came from the file. At 15:00 only
  // SOON is overdue.
  auto world = MakeWorld(kStart + std::chrono::hours(3));
  LocalNotifications& n = LocalNotifications::Of(*world);
  ASSERT_EQ(n.missedWhileClosed().size(), 1u);
  EXPECT_EQ(n.missedWhileClosed()[0].title, "SOON");
  ASSERT_EQ(n.toasts().size(), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Local notifications that fell due while the game was closed: 1"));
  ASSERT_EQ(n.pending().size(), 1u);
  EXPECT_EQ(n.pending()[0].title, "LATER");
  EXPECT_EQ(Stored()["notifications"].size(), 1u) << "the listed one is not listed again";

  auto again = MakeWorld(kStart + std::chrono::hours(4));
  EXPECT_TRUE(LocalNotifications::Of(*again).missedWhileClosed().empty());
}

TEST_F(LocalNotificationsTest, ADamagedFileIsSetAsideAndAnUnreadableEntryIsDroppedAlone) {
  const std::string good = R"({"title": "A", "body": "b", "channel": "6666", "fire_time": "2030-06-15T13:00:00Z"})";
  struct Case {
    std::string text;
    bool setAside;
    std::size_t kept;
  };
  // The first four fail as a whole: no JSON, a notifications value that is no array, a top level
  // that is no object, and 100 nested arrays. In the last one A is complete and due at 13:00, B
  // lacks fields and C has a time that cannot be read, so one entry is kept and two are warned
  // about.
  const Case cases[] = {
      {"not json", true, 0},
      {R"({"notifications": 5})", true, 0},
      {R"([1, 2])", true, 0},
      {std::string(100, '[') + std::string(100, ']'), true, 0},
      {R"({"notifications": [)" + good + R"(, {"title": "B"}, {"title": "C", "body": "", "channel": "6666", "fire_time": "soon"}]})",
       false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    // The suffix goes onto a copy of the path. A .bad file left by the case before would falsify
    // the check for one below.
    fs::remove(fs::path(File()) += ".bad");
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << c.text;
    LogCapture log;
    auto world = MakeWorld(kStart);
    LocalNotifications& n = LocalNotifications::Of(*world);
    EXPECT_EQ(n.pending().size(), c.kept);
    EXPECT_EQ(fs::exists(fs::path(File()) += ".bad"), c.setAside);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), c.setAside ? 1u : 0u);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.setAside ? 0u : 2u);
    if (c.setAside) {
      EXPECT_EQ(ReadText(fs::path(File()) += ".bad"), c.text) << "nothing of it is lost";
    }
    // Scheduling must still work after the damage and writes the survivors with the new entry: 0 +
    // 1 or 1 + 1.
    n.Schedule("NEW", "after the damage", 1.0, "6666");
    EXPECT_EQ(Stored()["notifications"].size(), c.kept + 1);
  }
}

TEST(DesktopNotifierTest, TextsReachGdbusAsQuotedArgumentsThatCannotChangeTheCall) {
  // gdbus reads its arguments as GVariant text, so a quote, a backslash or a line break is
  // escaped. Shell characters stay as they are.
  const std::pair<std::string, std::string> cases[] = {
      {"HURRY UP!", "\"HURRY UP!\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines", "\"two\\u000alines\""},
      {"$(rm -rf ~); `x` 'y'", "\"$(rm -rf ~); `x` 'y'\""},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(DesktopNotifier::QuoteVariantString(text), quoted) << text;
  const std::vector<std::string> args = DesktopNotifier::Arguments("T", "B");
  ASSERT_EQ(args.size(), 17u);
  EXPECT_EQ(args[0], "gdbus");
  EXPECT_EQ(args[8], "org.freedesktop.Notifications.Notify");
  EXPECT_EQ(args[12], "\"T\"");
  EXPECT_EQ(args[13], "\"B\"");
}

// A stand-in `gdbus` on the PATH that records its arguments and exits with `code`.
class FakeDesktopTest : public LocalNotificationsTest {
 protected:
  void SetUp() override {
    bin_ = sandbox_.root() / "bin";
    fs::create_directories(bin_);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset variable is kept apart from an empty one, so that TearDown can unset it again.
    oldBus_ = bus ? std::optional<std::string>(bus) : std::nullopt;
    ::setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    if (oldBus_) ::setenv("DBUS_SESSION_BUS_ADDRESS", oldBus_->c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  void FakeGdbus(int code) {
    const fs::path script = bin_ / "gdbus";
    // Prints one argument per line, so a line of the args file equals one argument as long as no
    // argument holds a raw line break.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (sandbox_.root() / "args").string()
                          << "\"\nexit " << code << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  // Frames until the stand-in ended and its outcome was collected.
  void RunUntilSent(World& world) {
    // Frames advance simulated time and the sleep gives the child process real time. The loop
    // gives up after 600 rounds, at least three seconds.
    for (int i = 0; i < 600 && !fs::exists(sandbox_.root() / "args"); ++i) {
      world.RunFor(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The args file exists as soon as the script opens it, before the exit code is known, so more
    // frames follow until the outcome can be collected.
    for (int i = 0; i < 100; ++i) {
      world.RunFor(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  fs::path bin_;
  std::string oldPath_;
  std::optional<std::string> oldBus_;
};

TEST_F(FakeDesktopTest, ADueNotificationGoesToTheDesktopAndARefusedOneBecomesAToast) {
  for (int code : {0, 1}) {
    SCOPED_TRACE(code);
    // An args file from the first pass would end the wait before the second process ran.
    fs::remove(sandbox_.root() / "args");
    FakeGdbus(code);
    ASSERT_TRUE(DesktopNotifier::Reachable());
    auto world = MakeWorld(kStart);
    LocalNotifications& n = LocalNotifications::Of(*world);
    n.UseDesktop(true);
    const std::string title = "HURRY UP! $(touch " + (sandbox_.root() / "pwned").string() + ")";
    n.Schedule(title, "line one\nline two", 0.0, "6666");
    RunUntilSent(*world);
    const std::string args = ReadText(sandbox_.root() / "args");
    EXPECT_NE(args.find("org.freedesktop.Notifications.Notify\n"), std::string::npos) << args;
    EXPECT_NE(args.find("\"" + title + "\"\n"), std::string::npos) << args;
    EXPECT_NE(args.find("\"line one\\u000aline two\"\n"), std::string::npos) << args;
    EXPECT_FALSE(fs::exists(sandbox_.root() / "pwned")) << "no shell ever sees the text";
    // Exit code 0 means the desktop took it; 1 makes the text fall back to one toast.
    EXPECT_EQ(n.toasts().size(), code == 0 ? 0u : 1u);
  }
}

}  // namespace
}  // namespace fr
