/*
 * Tests the holder of remotely configured values together with the service that fetches, stores
 * and activates them. A fixture gives each test its own data folder, a service with a fixed clock,
 * and a world whose app has that service installed. A test usually writes an answer file, creates
 * a holder, calls Initialiaze, waits for the fetch, and then reads accessors or the log. Values
 * come from activated data where it fits the type in the default table, and otherwise from that
 * table. Later launches are imitated by a new service over the same folder. The last tests run the
 * command line tool on such a folder.
 */
#include "game/core/RemoteValues.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "game/core/RemoteConfigTool.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Service = fr::RemoteConfigService;
using fr::LogLevel;

constexpr auto kWait = std::chrono::milliseconds(30000);  // a guard against hangs, not a timing check
// The fixed clock makes times in log lines predictable, so tests can compare them as complete
// strings.
constexpr int64_t kNow = 1'700'000'000;                   // 2023-11-14T22:13:20Z

// Holds the parts that have to work together: the folder, the service writing to it, and the world
// through whose app the holder finds the service.
class RemoteValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test runs going on at the same time, and the counter separates
    // tests within one process, so no test reads values saved by another.
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("fr_rv_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
    fs::create_directories(dir_);
    service_ = NewService();
    // Must happen before a holder is initialised, as the holder works with the service installed
    // in the app.
    world_.app().Install(service_);
  }
  // Both references to the service, the app's and the fixture's, are given up before its folder is
  // deleted. The error_code form of remove_all does not throw, so a failed cleanup does not fail
  // the test.
  void TearDown() override {
    world_.app().Remove<Service>();
    service_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Builds a service over the same folder and the same app settings each time. Calling it again
  // within a test therefore acts as the next launch: what was activated before is found again in
  // the folder, while state kept in memory starts fresh.
  std::shared_ptr<Service> NewService() {
    auto service = std::make_shared<Service>(dir_, fr::Settings::SharedOf(world_.app()));
    service->SetClock([] { return fr::WallTime(std::chrono::seconds(kNow)); });
    return service;
  }
  // Makes the given JSON the answer of the next fetch by writing it to a file and naming that file
  // as the source. Setting the source to null afterwards takes the service offline.
  void UseAnswer(const std::string& text) {
    fs::path file = dir_ / "answer.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a fetch can read it.
    std::ofstream(file) << text;
    fr::Settings::Of(world_).Set("remote_config.source", file.string());
  }
  // The component belongs to its object in world_, so the returned reference is valid for as long
  // as that object exists.
  RemoteValues& MakeHolder() {
    fr::GameObject* object = world_.CreateObject("RemoteValues");
    return *object->AddComponent<RemoteValues>();
  }
  // Initialiaze starts a fetch that ends later, so reading values or log lines without this wait
  // would depend on timing. A failed ASSERT leaves only this helper; the calling test continues.
  static void InitialiseAndWait(RemoteValues& holder) {
    holder.Initialiaze();
    ASSERT_TRUE(holder.PendingFetch().WaitFor(kWait));
  }

  fs::path dir_;
  std::shared_ptr<Service> service_;
  fr::World world_;
};

TEST_F(RemoteValuesTest, HolderPublishesItselfAndSurvivesSceneLoads) {
  RemoteValues& holder = MakeHolder();
  // Adding the component is enough to publish it; Initialiaze has not been called yet, as
  // is_initialized below shows.
  EXPECT_EQ(RemoteValues::Instance.Get(), &holder);
  EXPECT_TRUE(holder.gameObject().persistent());
  EXPECT_FALSE(holder.is_initialized);
  EXPECT_EQ(holder.SpeedKey, "KEL4_TruckSpeed");
  EXPECT_EQ(holder.InstructionPanelKey, "CanShowInstruction");
  EXPECT_EQ(holder.LeastLevelToShowDRPanel, "LeastLevelToShowDR");
  EXPECT_EQ(std::string(RemoteValues::FirstLoadKey), "KEL4_DirectGP");
}

// Compares the table in three places: the static default table, the holder's copy after
// Initialiaze, and the keys registered in the service. Order counts, since these are sequences,
// and the tool's listing further down expects the same order.
TEST_F(RemoteValuesTest, RegisteredTableInOrder) {
  const std::vector<std::pair<std::string, Service::Scalar>> expected = {
      {"MainMenuInterstitial", true},
      {"LevelSelectionInterstitial", true},
      {"VehicleSelectionInterstitial", true},
      {"Mode2UnlockBoundary", int64_t{5}},
      {"KEL4_CanShowSurpriseScreen", false},
      {"KEL4_MinLevelToShow", int64_t{2}},
      {"UseMaxSDK", false},
      {"RateUsLevel", int64_t{2}},
      {"LeastLevelToShowDR", int64_t{3}},
      {"KEL4_Skip1stCycleAds", false},
      {"KEL4_CanUseTimerReward", false},
      {"KEL4_TruckSpeed", int64_t{200}},
      {"KEL4_CanShowShadows", false},
      {"KEL4_CanUseLight", false},
      {"KEL4_GoToMode", false},
      {"KEL4_CanUseRewardedInterstitial", true},
      {"KEL4_CanShowGarageInter", false},
      {"KEL4_CanShowOnRoadNav", false},
      {"KEL4_DirectGP", false},
      {"InterDelay", int64_t{20}},
      {"CanShowInstruction", true},
  };
  EXPECT_EQ(RemoteValues::DefaultTable(), expected);
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  EXPECT_EQ(holder.defaults, expected);
  std::vector<std::string> keys;
  for (const auto& entry : expected) keys.push_back(entry.first);
  EXPECT_EQ(service_->Keys(), keys);
}

// Every accessor with its key and the text of its value; one log line each.
struct AccessorCase {
  const char* key;
  // Returns the value as text, so that accessors of different types fit in one list and can be
  // compared with log lines.
  std::function<std::string(const RemoteValues&)> read;
};

// The truck speed is a float and is cast to int first, because std::to_string would turn 200 into
// "200.000000", which does not match the log. Tests that use this list therefore need a whole
// speed. The helper b is captured by copy, as the lambdas outlive this function.
std::vector<AccessorCase> Accessors() {
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  return {
      {"CanShowInstruction", [b](const RemoteValues& r) { return b(r.CanShowInstructions()); }},
      {"KEL4_TruckSpeed", [](const RemoteValues& r) { return std::to_string(static_cast<int>(r.GetTruckSpeed())); }},
      {"Mode2UnlockBoundary", [](const RemoteValues& r) { return std::to_string(r.GetLockLimit()); }},
      {"RateUsLevel", [](const RemoteValues& r) { return std::to_string(r.GetReviewLevelNumber()); }},
      {"InterDelay", [](const RemoteValues& r) { return std::to_string(r.GetInterDelay()); }},
      {"KEL4_CanUseTimerReward", [b](const RemoteValues& r) { return b(r.CanUseTimedRewards()); }},
      {"KEL4_CanShowShadows", [b](const RemoteValues& r) { return b(r.CanShowShadows()); }},
      {"KEL4_CanUseLight", [b](const RemoteValues& r) { return b(r.CanUseLight()); }},
      {"KEL4_GoToMode", [b](const RemoteValues& r) { return b(r.CanGotoModeSelection()); }},
      {"KEL4_CanShowOnRoadNav", [b](const RemoteValues& r) { return b(r.CanShowOnRoadNavigation()); }},
      {"KEL4_DirectGP", [b](const RemoteValues& r) { return b(r.CanGotoGP()); }},
      {"LeastLevelToShowDR", [](const RemoteValues& r) { return std::to_string(r.GetDailyRewardLevelNumber()); }},
  };
}

// With no source set the fetch fails, but this still counts as a completed task, so the wait
// succeeds. The failure is logged and the accessors answer from the default table.
TEST_F(RemoteValuesTest, WithoutASourceEveryAccessorYieldsTheDefault) {
  fr::LogCapture cap;
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Fetching data..."));
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Fetch encountered an error."));
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Fetch failed for unknown reason"));

  EXPECT_TRUE(holder.CanShowInstructions());
  EXPECT_EQ(holder.GetTruckSpeed(), 200.0f);
  EXPECT_EQ(holder.GetLockLimit(), 5);
  EXPECT_EQ(holder.GetReviewLevelNumber(), 2);
  EXPECT_EQ(holder.GetInterDelay(), 20);
  EXPECT_EQ(holder.GetDailyRewardLevelNumber(), 3);
  EXPECT_FALSE(holder.CanUseTimedRewards());
  EXPECT_FALSE(holder.CanShowShadows());
  EXPECT_FALSE(holder.CanUseLight());
  EXPECT_FALSE(holder.CanGotoModeSelection());
  EXPECT_FALSE(holder.CanShowOnRoadNavigation());
  EXPECT_FALSE(holder.CanGotoGP());
}

// The text of each accessor's answer when nothing was fetched and activated.
std::string DefaultText(const std::string& key) {
  // A key missing from this map makes at() throw, so a new entry in Accessors needs one here too,
  // matching the default table.
  static const std::map<std::string, std::string> kTexts = {
      {"CanShowInstruction", "true"}, {"KEL4_TruckSpeed", "200"},      {"Mode2UnlockBoundary", "5"},
      {"RateUsLevel", "2"},           {"InterDelay", "20"},            {"KEL4_CanUseTimerReward", "false"},
      {"KEL4_CanShowShadows", "false"}, {"KEL4_CanUseLight", "false"}, {"KEL4_GoToMode", "false"},
      {"KEL4_CanShowOnRoadNav", "false"}, {"KEL4_DirectGP", "false"},  {"LeastLevelToShowDR", "3"},
  };
  return kTexts.at(key);
}

TEST_F(RemoteValuesTest, NothingActivatedMeansTheTableDefaultsBeforeAndAfterAFailedFetch) {
  // Offline (the platform unavailable, so Initialiaze never runs), the service knows no key at
  // all; the holder still answers its table, and logs the value it answers.
  RemoteValues& holder = MakeHolder();
  // The state before Initialiaze has to come first, since the same holder is used for both rounds
  // and cannot be set back.
  for (bool initialised : {false, true}) {
    if (initialised) InitialiseAndWait(holder);  // no source: the fetch fails
    for (const AccessorCase& c : Accessors()) {
      SCOPED_TRACE(std::string(c.key) + (initialised ? " after a failed fetch" : " before Initialiaze"));
      // A new capture for each accessor, so the comparison below sees the lines of this single
      // call.
      fr::LogCapture cap;
      EXPECT_EQ(c.read(holder), DefaultText(c.key));
      // Before Initialiaze this accessor logs nothing, so the check for a log line does not apply
      // to it. In the second round it logs like the others.
      if (!initialised && std::string(c.key) == "CanShowInstruction") continue;  // answered without asking
      EXPECT_EQ(cap.Texts(LogLevel::Info),
                std::vector<std::string>{std::string("RemoteConfig::Getting Remote Value for Key: ") + c.key +
                                         " Value:" + DefaultText(c.key)});
    }
  }
}

TEST_F(RemoteValuesTest, BeforeInitialiazeAnEarlierLaunchsValuesApplyWhenTheyFitTheTable) {
  // Activated in an earlier launch without registered defaults: a number that fits is used, a
  // value that does not fit the table's type reads as the table default.
  UseAnswer(R"({"KEL4_TruckSpeed": 150.5, "InterDelay": "soon", "KEL4_CanUseLight": 1})");
  // Fetches and activates on the service itself, without a holder, so no default table has been
  // registered when the values are stored.
  ASSERT_TRUE(service_->FetchAsync(0).WaitFor(kWait));
  ASSERT_TRUE(service_->Activate());
  fr::Settings::Of(world_).Set("remote_config.source", nullptr);
  // Replacing the service drops the values held in memory; those read below must come from the
  // folder.
  service_ = NewService();
  world_.app().Install(service_);
  RemoteValues& holder = MakeHolder();
  // 150.5 replaces the default 200. "soon" is no number, so InterDelay stays at 20; the number 1
  // reads as true; and Mode2UnlockBoundary was not in the answer, so it stays at 5.
  EXPECT_FLOAT_EQ(holder.GetTruckSpeed(), 150.5f);
  EXPECT_EQ(holder.GetInterDelay(), 20);
  EXPECT_TRUE(holder.CanUseLight());
  EXPECT_EQ(holder.GetLockLimit(), 5);
}

// Shows where the fraction is lost. The service hands out 30.7 and the log prints it in full, but
// the integer accessor returns 30. The speed accessor returns a float and keeps 150.5. Numbers
// written as text ("-2.9") or with an exponent (1e3) are accepted too.
TEST_F(RemoteValuesTest, FetchedNumbersAreDoublesTruncatedOnlyByIntegerAccessors) {
  UseAnswer(R"({"InterDelay": 30.7, "KEL4_TruckSpeed": 150.5, "Mode2UnlockBoundary": "-2.9",
               "RateUsLevel": 4.0, "LeastLevelToShowDR": 1e3})");
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  fr::LogCapture cap;
  EXPECT_EQ(holder.GetInterDelay(), 30);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Getting Remote Value for Key: InterDelay Value:30.7"));
  EXPECT_FLOAT_EQ(holder.GetTruckSpeed(), 150.5f);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Getting Remote Value for Key: KEL4_TruckSpeed Value:150.5"));
  // Rounding down would give -3 here, so this case tells truncation from floor.
  EXPECT_EQ(holder.GetLockLimit(), -2);  // toward zero
  EXPECT_EQ(holder.GetReviewLevelNumber(), 4);
  EXPECT_EQ(holder.GetDailyRewardLevelNumber(), 1000);
}

// Two fetched values and the remaining defaults pass through the same check, so the log has to
// show the value actually returned, whatever its origin.
TEST_F(RemoteValuesTest, EveryAccessorCallLogsOneLineWithKeyAndValue) {
  UseAnswer(R"({"KEL4_TruckSpeed": 250, "KEL4_CanUseLight": true})");
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  for (const AccessorCase& c : Accessors()) {
    SCOPED_TRACE(c.key);
    fr::LogCapture cap;
    const std::string value = c.read(holder);
    const std::vector<std::string> lines = cap.Texts(LogLevel::Info);
    // Guards the access to lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("RemoteConfig::Getting Remote Value for Key: ") + c.key + " Value:" + value);
  }
}

TEST_F(RemoteValuesTest, BriefingIsShownBeforeInitialiaze) {
  // Even an activated "off" from an earlier launch is not consulted before Initialiaze.
  UseAnswer(R"({"CanShowInstruction": false})");
  // Registered and activated directly on the service, so a stored false is ready before the holder
  // exists.
  service_->SetDefaults(RemoteValues::DefaultTable());
  ASSERT_TRUE(service_->FetchAsync(0).WaitFor(kWait));
  ASSERT_TRUE(service_->Activate());
  // Without a source the fetch in Initialiaze fails, so the false read at the end can only be the
  // value activated earlier.
  fr::Settings::Of(world_).Set("remote_config.source", nullptr);

  RemoteValues& holder = MakeHolder();
  fr::LogCapture cap;
  EXPECT_TRUE(holder.CanShowInstructions());
  // An empty log confirms that the service was not asked, beyond the answer being true.
  EXPECT_TRUE(cap.Texts(LogLevel::Info).empty());
  InitialiseAndWait(holder);
  EXPECT_FALSE(holder.CanShowInstructions());
}

TEST_F(RemoteValuesTest, InitialiazeTwiceRegistersAndFetchesOnce) {
  fr::LogCapture cap;
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  // Emptying the service's defaults makes a second registration visible: the keys would be filled
  // again, and the last check would fail.
  service_->SetDefaults({});  // a second registration would bring the table back
  // No wait is needed, since a repeated call starts no fetch; the counts below would be 2 if it
  // did.
  holder.Initialiaze();
  EXPECT_TRUE(holder.is_initialized);
  EXPECT_EQ(cap.Count(LogLevel::Info, "RemoteConfig::Fetching data..."), 1);
  EXPECT_EQ(cap.Count(LogLevel::Info, "RemoteConfig::Fetch encountered an error."), 1);
  EXPECT_TRUE(service_->Keys().empty());
}

TEST_F(RemoteValuesTest, SuccessfulFetchIsActivatedAndChangesLaterDecisions) {
  // Covers the accepted and refused forms: "35" is read as a number and "false" as a bool although
  // both are strings, while "many" cannot be a number and falls back to 5.
  UseAnswer(R"({"KEL4_TruckSpeed": 260, "InterDelay": "35", "CanShowInstruction": "false",
               "KEL4_CanShowOnRoadNav": true, "Mode2UnlockBoundary": "many"})");
  fr::LogCapture cap;
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Fetch completed successfully!"));
  // The time is the service's fixed clock, kNow, written in UTC.
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Remote data loaded and ready (last fetch time 2023-11-14T22:13:20Z)."));
  EXPECT_EQ(holder.GetTruckSpeed(), 260.0f);
  EXPECT_EQ(holder.GetInterDelay(), 35);
  EXPECT_FALSE(holder.CanShowInstructions());
  EXPECT_TRUE(holder.CanShowOnRoadNavigation());
  EXPECT_EQ(holder.GetLockLimit(), 5);  // wrong-typed value reads as the default
  EXPECT_EQ(holder.GetReviewLevelNumber(), 2);  // not fetched
}

TEST_F(RemoteValuesTest, ValuesActivatedInAnEarlierLaunchApplyUntilANewOneIsActivated) {
  UseAnswer(R"({"InterDelay": 45})");
  {
    // Fetching through a holder also activates the values, so nothing is called on the service by
    // hand here. The block limits the name only; the component itself stays in world_.
    RemoteValues& first = MakeHolder();
    InitialiseAndWait(first);
    ASSERT_EQ(first.GetInterDelay(), 45);
  }
  // Next launch: a new service over the same data folder, offline this time.
  fr::Settings::Of(world_).Set("remote_config.source", nullptr);
  service_ = NewService();
  world_.app().Install(service_);
  // Shares the app, and with it the installed service and the settings, but has its own objects.
  // Its holder starts uninitialised, as after a restart.
  fr::World nextLaunch(world_.sharedApp());
  RemoteValues& holder = *nextLaunch.CreateObject("RemoteValues")->AddComponent<RemoteValues>();
  InitialiseAndWait(holder);
  // The offline fetch failed, yet 45 is kept: a failed fetch does not discard activated values in
  // favour of the default 20.
  EXPECT_EQ(holder.GetInterDelay(), 45);
}

TEST_F(RemoteValuesTest, ThrottledFetchLogsTheEndTime) {
  UseAnswer(R"({"InterDelay": 45})");
  // One hour after the fixed clock, so the log must show 23:13:20 where the clock says 22:13:20.
  service_->ForceThrottleUntil(fr::WallTime(std::chrono::seconds(kNow + 3600)));
  fr::LogCapture cap;
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Fetch encountered an error."));
  EXPECT_TRUE(cap.Has(LogLevel::Info, "RemoteConfig::Fetch throttled until 2023-11-14T23:13:20Z"));
  // A throttled fetch and an unknown failure share the first error line but have separate reasons,
  // and just one of them may be logged.
  EXPECT_FALSE(cap.Has(LogLevel::Info, "RemoteConfig::Fetch failed for unknown reason"));
  // The answer file offers 45, so 20 shows that a throttled fetch activates nothing.
  EXPECT_EQ(holder.GetInterDelay(), 20);
}

TEST_F(RemoteValuesTest, CancelledFetchLogsOnlyTheCancel) {
  UseAnswer(R"({"InterDelay": 45})");
  service_->ForceCancel(true);
  fr::LogCapture cap;
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  // The whole list is compared, so a cancel must not also be logged as an error or as a completed
  // fetch.
  EXPECT_EQ(cap.Texts(LogLevel::Info),
            (std::vector<std::string>{"RemoteConfig::Fetching data...", "RemoteConfig::Fetch canceled."}));
  EXPECT_EQ(holder.GetInterDelay(), 20);
}

// Accepts connections into its backlog and never answers, so a fetch stays pending.
class SilentServer {
 public:
  // The listening socket is enough: the system completes connections into the backlog without an
  // accept call, so the client connects, sends its request and waits.
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero initialisation leaves the port at 0, which lets the system choose a free one and avoids
    // clashes with other processes.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 4);
    // getsockname overwrites addr with the bound address, which is how the chosen port becomes
    // known. It arrives in network byte order, hence ntohs.
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  // Closing the listening socket also ends connections still waiting in its backlog.
  ~SilentServer() { ::close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Reports on one task while another is still running. The proxy exception is set in both spellings
// first, so that the request goes straight to the local server and not to a configured proxy,
// which might answer it.
TEST_F(RemoteValuesTest, OutcomeOfAnEarlierTaskWhileAFetchIsPending) {
  ::setenv("no_proxy", "127.0.0.1", 1);
  ::setenv("NO_PROXY", "127.0.0.1", 1);
  // Declared before the fetch starts and alive until the end of the test, so the connection stays
  // open while the fetch is pending.
  SilentServer server;
  fr::Settings::Of(world_).Set("remote_config.source", server.Url());
  Service::FetchTask pending = service_->FetchAsync(0);
  // The second log line below depends on this state, so the test stops if the fetch has already
  // ended.
  ASSERT_EQ(service_->LastFetchStatus(), Service::FetchStatus::Pending);
  fr::LogCapture cap;
  // FetchComplete is called directly: the task decides the first line (cancelled), and the
  // service's own status, still pending, decides the second.
  RemoteValues::FetchComplete(*service_, Service::FetchTask());  // an ended (cancelled) task
  EXPECT_EQ(cap.Texts(LogLevel::Info), (std::vector<std::string>{"RemoteConfig::Fetch canceled.",
                                                                  "RemoteConfig::Latest Fetch call still pending."}));
  // Ends the open request before the server and the fixture go away. Without it the wait below
  // would run towards its 30 second limit.
  service_->CancelPending();
  ASSERT_TRUE(pending.WaitFor(kWait));
}

TEST_F(RemoteValuesTest, ToolListsEveryKeyWithItsSource) {
  UseAnswer(R"({"KEL4_TruckSpeed": 240, "CanShowInstruction": "0", "InterDelay": "soon"})");
  RemoteValues& holder = MakeHolder();
  InitialiseAndWait(holder);
  // The tool is given the folder and not the settings, so the listing has to come from what was
  // saved there.
  fr::Settings::Of(world_).Set("remote_config.source", nullptr);

  std::ostringstream out, err;
  EXPECT_EQ(RunRemoteConfigTool({"--data-dir", dir_.string()}, out, err), 0);
  // The source follows the value really used: 240 and "0" (read as false) fit their types and
  // count as fetched, whereas InterDelay was fetched as "soon", does not fit, and is listed as 20
  // (default).
  EXPECT_EQ(out.str(),
            "MainMenuInterstitial=true (default)\n"
            "LevelSelectionInterstitial=true (default)\n"
            "VehicleSelectionInterstitial=true (default)\n"
            "Mode2UnlockBoundary=5 (default)\n"
            "KEL4_CanShowSurpriseScreen=false (default)\n"
            "KEL4_MinLevelToShow=2 (default)\n"
            "UseMaxSDK=false (default)\n"
            "RateUsLevel=2 (default)\n"
            "LeastLevelToShowDR=3 (default)\n"
            "KEL4_Skip1stCycleAds=false (default)\n"
            "KEL4_CanUseTimerReward=false (default)\n"
            "KEL4_TruckSpeed=240 (fetched)\n"
            "KEL4_CanShowShadows=false (default)\n"
            "KEL4_CanUseLight=false (default)\n"
            "KEL4_GoToMode=false (default)\n"
            "KEL4_CanUseRewardedInterstitial=true (default)\n"
            "KEL4_CanShowGarageInter=false (default)\n"
            "KEL4_CanShowOnRoadNav=false (default)\n"
            "KEL4_DirectGP=false (default)\n"
            "InterDelay=20 (default)\n"
            "CanShowInstruction=false (fetched)\n");
  EXPECT_TRUE(err.str().empty());
}

TEST_F(RemoteValuesTest, ToolOnAnEmptyFolderAndUsageErrors) {
  std::ostringstream out, err;
  // A folder that does not exist is no error: the tool returns 0 and lists the defaults.
  EXPECT_EQ(RunRemoteConfigTool({"--data-dir", (dir_ / "none").string()}, out, err), 0);
  EXPECT_EQ(out.str().find("(fetched)"), std::string::npos);
  EXPECT_NE(out.str().find("KEL4_TruckSpeed=200 (default)\n"), std::string::npos);
  // An option without its value and an unknown option are handled alike: exit code 2, the usage
  // text on the error stream and nothing on the normal output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--data-dir"}, std::vector<std::string>{"--verbose"}}) {
    std::ostringstream o, e;
    EXPECT_EQ(RunRemoteConfigTool(args, o, e), 2);
    EXPECT_EQ(e.str(), "usage: firerig remote-config [--data-dir DIR]\n");
    EXPECT_TRUE(o.str().empty());
  }
}

}  // namespace
}  // namespace game
