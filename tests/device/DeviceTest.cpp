// Device facts and requests: memory, refresh rate, sleep time-out, reachability, links, quit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/Settings.h"
#include "engine/device/Device.h"

namespace fr {
namespace {

// Device keeps its state in statics that outlast a test. Resetting before guards against leftovers
// from earlier tests, and resetting after protects later ones. The settings are a plain member, so
// each test starts with new ones.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }

  Settings settings_;
};

TEST_F(DeviceTest, MemoryIsTheSystemsUntilSetAndBackAfterClearing) {
  // Read before any override, because the real amount differs between machines and is needed again
  // at the end.
  const int system = Device::MemoryMB();
  EXPECT_GT(system, 0);
  Device::SetMemoryMB(3000);
  EXPECT_EQ(Device::MemoryMB(), 3000);
  // Zero is a real override, reported as 0. Only the negative value further down gives the
  // system's amount back.
  Device::SetMemoryMB(0);
  EXPECT_EQ(Device::MemoryMB(), 0);
  Device::SetMemoryMB(-1);
  EXPECT_EQ(Device::MemoryMB(), system);
}

TEST_F(DeviceTest, RefreshRateAndSleepTimeoutKeepOnlyValidValues) {
  EXPECT_EQ(Device::RefreshRate(), 60);
  Device::SetRefreshRate(144);
  // Neither 0 nor -30 is a usable rate. Both are ignored and do not bring back the default of 60,
  // so 144 stays.
  Device::SetRefreshRate(0);
  Device::SetRefreshRate(-30);
  EXPECT_EQ(Device::RefreshRate(), 144);

  EXPECT_EQ(Device::SleepTimeout(), Device::kSystemSetting);
  Device::SetSleepTimeout(Device::kNeverSleep);
  EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep);
  // An arbitrary negative number is neither a time nor the never-sleep value just set, so it is
  // ignored.
  Device::SetSleepTimeout(-7);
  EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep);
  Device::SetSleepTimeout(30);
  EXPECT_EQ(Device::SleepTimeout(), 30);
}

TEST_F(DeviceTest, ReachabilityComesFromOverrideThenSettingThenCheck) {
  EXPECT_TRUE(Device::InternetReachable(settings_));  // default setting
  settings_.Set("device.internet_reachable", false);
  EXPECT_FALSE(Device::InternetReachable(settings_));

  // The check below refers to these locals, so it must not be called once the test body has ended.
  int checks = 0;
  bool answer = true;
  Device::SetReachabilityCheck([&] {
    ++checks;
    return answer;
  });
  EXPECT_FALSE(Device::InternetReachable(settings_));  // a plain setting does not run the check
  EXPECT_EQ(checks, 0);

  // The text "check", in place of a bool, is what makes the registered check run.
  settings_.Set("device.internet_reachable", "check");
  EXPECT_TRUE(Device::InternetReachable(settings_));
  answer = false;
  EXPECT_FALSE(Device::InternetReachable(settings_));
  EXPECT_EQ(checks, 2);  // asked afresh each time

  // An override answers first. The count stays at 2 because the check is not even asked.
  Device::SetInternetReachable(true);
  EXPECT_TRUE(Device::InternetReachable(settings_));
  EXPECT_EQ(checks, 2);
  // An empty optional removes the override, so the setting is in force again and the check answers
  // false.
  Device::SetInternetReachable(std::nullopt);
  EXPECT_FALSE(Device::InternetReachable(settings_));
}

TEST_F(DeviceTest, RealCheckFailsForAnAddressThatCannotBeReached) {
  settings_.Set("device.internet_reachable", "check");
  // Port 9 of the loopback address has no listener on a test machine; malformed addresses fail too.
  for (const char* address : {"127.0.0.1:9", "no-port", ":443", "127.0.0.1:"}) {
    SCOPED_TRACE(address);
    // Empties the settings so that nothing from the previous address carries over, which is why
    // the "check" mode is set again on the next line.
    settings_.Clear();
    settings_.Set("device.internet_reachable", "check");
    settings_.Set("device.internet_check_address", address);
    EXPECT_FALSE(Device::InternetReachable(settings_));
  }
}

struct UrlCase {
  const char* url;
  const char* error;  // nullptr: accepted
};

TEST_F(DeviceTest, OnlyHttpAndHttpsLinksReachTheLauncher) {
  const char* scheme = "OpenUrl refused a link that is not an http or https address";
  const char* host = "OpenUrl refused a link without a host";
  const char* chars = "OpenUrl refused a link with spaces or control characters";
  const UrlCase cases[] = {
      {"https://example.com/privacy", nullptr},
      {"http://example.com", nullptr},
      {"HTTPS://Example.COM/Path?q=1#top", nullptr},
      {"https://user@example.com:8443/x", nullptr},
      {"ftp://example.com", scheme},
      {"file:///etc/passwd", scheme},
      {"javascript:alert(1)", scheme},
      {"mailto:someone@example.com", scheme},
      {"httpx://example.com", scheme},
      {"https:example.com", scheme},
      {"-https://example.com", scheme},
      {"", scheme},
      {"https://", host},
      {"http:///path", host},
      {"https://user@/x", host},
      {"https://:80/x", host},
      {"https://example.com/a b", chars},
      {" https://example.com", chars},
      {"https://example.com/\n--new-window", chars},
      {"https://example.com/\x7f", chars},
  };
  std::vector<std::string> launched;
  // Takes the place of the system browser, so the test opens nothing and can see exactly what
  // would be launched.
  Device::SetUrlLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    launched.clear();
    // Created anew in each round, so the list compared below holds only this link's errors.
    LogCapture cap;
    std::string reason;
    // Both calls are made so that their verdicts can be compared. Together they must log exactly
    // one error for a refused link.
    const bool ok = Device::IsOpenableUrl(c.url, &reason);
    const OpenUrlResult result = Device::OpenUrl(c.url);
    if (!c.error) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(result, OpenUrlResult::Opened);
      EXPECT_EQ(launched, std::vector<std::string>{c.url});
      EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(reason, c.error);
      EXPECT_EQ(result, OpenUrlResult::Refused);
      EXPECT_TRUE(launched.empty());
      EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
  }
}

TEST_F(DeviceTest, ALauncherThatCannotStartIsReportedAsAFailure) {
  // The address is acceptable and only the launch goes wrong, so the result has to be Failed and
  // not Refused.
  Device::SetUrlLauncher([](const std::string&) { return false; });
  LogCapture cap;
  EXPECT_EQ(Device::OpenUrl("https://example.com"), OpenUrlResult::Failed);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "OpenUrl could not start the system browser"));
}

TEST_F(DeviceTest, TheLogOnlyLauncherWritesTheAddress) {
  Device::SetUrlLauncher(&Device::LogOnlyLauncher);
  LogCapture cap;
  // Logging the address counts as a successful launch, so callers see the same result as with a
  // real browser.
  EXPECT_EQ(Device::OpenUrl("https://example.com/store"), OpenUrlResult::Opened);
  EXPECT_EQ(cap.Texts(LogLevel::Info), std::vector<std::string>{"OpenUrl https://example.com/store"});
}

TEST_F(DeviceTest, QuitIsARequestUntilCleared) {
  EXPECT_FALSE(Device::quitRequested());
  // Quit only records the wish, and the process runs on. Something else has to read
  // quitRequested() and act on it.
  Device::Quit();
  EXPECT_TRUE(Device::quitRequested());
  Device::ClearQuitRequest();
  EXPECT_FALSE(Device::quitRequested());
  Device::Quit();
  // Reset drops a pending request too, so one test cannot leave it to the next.
  Device::Reset();
  EXPECT_FALSE(Device::quitRequested());
}

}  // namespace
}  // namespace fr

namespace fr {
namespace {

// The non-blocking check answers as the blocking one; the TCP check runs off the caller's thread.
TEST_F(DeviceTest, TheCheckWithoutWaitingAnswersAsTheBlockingOne) {
  settings_.Set("device.internet_reachable", false);
  // The answer comes as a future, and get() waits for it. The three steps cover a plain setting,
  // an override that beats it, and the real check.
  EXPECT_FALSE(Device::CheckInternetReachable(settings_).get());
  Device::SetInternetReachable(true);
  EXPECT_TRUE(Device::CheckInternetReachable(settings_).get());
  Device::SetInternetReachable(std::nullopt);
  settings_.Set("device.internet_reachable", "check");
  settings_.Set("device.internet_check_address", "127.0.0.1:9");
  EXPECT_FALSE(Device::CheckInternetReachable(settings_).get());
}

// Only a real .html file inside the cache folder opens, as a file:// address with its bytes
// percent-encoded; a link out of the cache, another folder or another kind of file is refused.
TEST_F(DeviceTest, OnlyAPageInsideTheCacheFolderOpensAsAFileAddress) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("fr_device_page_" + std::to_string(::getpid()));
  // The space in the folder name makes sure the whole path is encoded and not only the file name.
  const std::filesystem::path cache = root / "cache dir";
  std::filesystem::create_directories(cache / "web");
  std::filesystem::create_directories(root / "outside");
  for (const auto& f : {cache / "web" / "help me.html", cache / "web" / "help.js", root / "outside" / "x.html"})
    std::ofstream(f) << "x";
  // The link lies inside the cache and ends in .html, but its target is outside. Only a check on
  // the resolved path can refuse it.
  std::filesystem::create_symlink(root / "outside" / "x.html", cache / "web" / "link.html");
  // A process-wide setting, put back to empty at the end of the test.
  Paths::SetCacheDir(cache);
  std::vector<std::string> launched;
  Device::SetUrlLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  struct Case {
    std::filesystem::path file;
    const char* error;  // nullptr: opened
  };
  // A path with ".." is fine as long as it resolves to a file inside the cache. A missing file and
  // a folder get the same message as a page outside. The folder has no .html ending either, yet it
  // is not refused for that, so the place is checked before the ending.
  const Case cases[] = {
      {cache / "web" / "help me.html", nullptr},
      {cache / "web" / ".." / "web" / "help me.html", nullptr},
      {cache / "web" / "help.js", "OpenUrl refused a page that is not an .html file"},
      {cache / "web" / "link.html", "OpenUrl refused a page outside the cache folder"},
      {root / "outside" / "x.html", "OpenUrl refused a page outside the cache folder"},
      {cache / "web" / "missing.html", "OpenUrl refused a page outside the cache folder"},
      {cache / "web", "OpenUrl refused a page outside the cache folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    LogCapture log;
    launched.clear();
    const OpenUrlResult result = Device::OpenCachedPage(c.file);
    if (c.error) {
      EXPECT_EQ(result, OpenUrlResult::Refused);
      EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
      EXPECT_TRUE(launched.empty());
    } else {
      EXPECT_EQ(result, OpenUrlResult::Opened);
      ASSERT_EQ(launched.size(), 1u);
      // The temporary folder may itself be reached through a symbolic link, and the launched
      // address uses the resolved path, so the expected one must as well.
      const std::string real = std::filesystem::canonical(cache).string();
      std::string encoded;
      // Encodes spaces only, which is enough as long as the temporary path has no other character
      // that needs it.
      for (char ch : real) encoded += ch == ' ' ? std::string("%20") : std::string(1, ch);
      EXPECT_EQ(launched[0], "file://" + encoded + "/web/help%20me.html");
    }
  }
  Paths::SetCacheDir({});
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace fr
