/*
 * Checks the path of a remote value from its source to the reader. FetchAsync reads the file or
 * http address named in the setting remote_config.source, normally on a worker thread, and holds
 * the parsed answer back; Activate then makes it current and writes the store file, and GetValue
 * picks the fetched value, the registered default or an empty static value. The tests swap the
 * source, the clock and the failure switches, and build a second service on the same folder to
 * stand for a new launch. Local servers cover http, cancelling and continuations.
 */
#include "engine/services/RemoteConfigService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/AppContext.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/Settings.h"
#include "tests/support/LocalHttpServer.h"

namespace fr {
namespace {

namespace fs = std::filesystem;
using Service = RemoteConfigService;
using test::HttpResponse;
using test::LocalHttpServer;
using namespace std::chrono_literals;

constexpr auto kWait = std::chrono::milliseconds(30000);  // a guard against hangs, not a timing check

WallTime At(int64_t unixSeconds) { return WallTime(std::chrono::seconds(unixSeconds)); }

// Settings, folder and clock belong to the fixture and are shared by the services a test makes, so
// a setting or clock change made after MakeService still reaches the service.
class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart and the counter keeps fixtures within one
    // process apart, so no test finds another's store file.
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("fr_rcs_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
    fs::create_directories(dir_);
    // The local test server must be reached directly, whatever proxy the machine uses.
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A service in the test folder with the clock at `now_`, registering a small table.
  std::unique_ptr<Service> MakeService() {
    auto service = std::make_unique<Service>(dir_, settings_);
    // The lambda holds the fixture, so a service must not outlive its test. now_ is atomic because
    // a fetch on the worker may ask for the time while the test changes it.
    service->SetClock([this] { return At(now_.load()); });
    // The C++ type of each default fixes what a fetched value must fit: boolean, integer, double
    // or text. int64_t is spelled out to select the integer kind.
    service->SetDefaults({{"flag", true}, {"count", int64_t{5}}, {"ratio", 0.5}, {"name", std::string("base")}});
    return service;
  }
  // Writing the same name again changes the content behind an unchanged source address, which the
  // cache test relies on.
  fs::path WriteAnswer(const std::string& text, const std::string& name = "answer.json") {
    fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  void UseSource(const std::string& source) { settings_->Set("remote_config.source", source); }

  // A cache age of 0 makes each call read the source anew. The assertion returns only from this
  // helper, so after a timeout the calling test goes on.
  static void FetchAndWait(Service& service, double cache = 0.0) {
    Service::FetchTask task = service.FetchAsync(cache);
    ASSERT_TRUE(task.WaitFor(kWait));
  }

  fs::path dir_;
  std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
  std::atomic<int64_t> now_{1'700'000'000};
};

// Without a source the fetch faults but the service stays usable: registered keys read as Default
// and an unknown key as Static with an empty text, false and 0.
TEST_F(RemoteConfigServiceTest, NoSourceFailsAndEveryValueIsTheDefault) {
  LogCapture cap;
  auto service = MakeService();
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::NoFetchYet);
  Service::FetchTask task = service->FetchAsync(60);
  ASSERT_TRUE(task.WaitFor(kWait));
  EXPECT_EQ(task.State(), Service::TaskState::Faulted);
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Failure);
  EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Error);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Remote config fetch failed: no source set (setting remote_config.source)"));
  // Activate reports whether new values came into force; a failed fetch leaves none waiting.
  EXPECT_FALSE(service->Activate());

  EXPECT_TRUE(service->GetValue("flag").AsBool());
  EXPECT_EQ(service->GetValue("count").AsDouble(), 5.0);
  EXPECT_EQ(service->GetValue("ratio").AsText(), "0.5");
  EXPECT_EQ(service->GetValue("name").AsText(), "base");
  for (const char* key : {"flag", "count", "ratio", "name"})
    EXPECT_EQ(service->GetValue(key).Source(), Service::ValueSource::Default) << key;
  Service::Value unknown = service->GetValue("missing");
  EXPECT_EQ(unknown.Source(), Service::ValueSource::Static);
  EXPECT_EQ(unknown.AsText(), "");
  EXPECT_FALSE(unknown.AsBool());
  EXPECT_EQ(unknown.AsDouble(), 0.0);
}

TEST_F(RemoteConfigServiceTest, FileFetchChangesValuesOnlyAfterActivate) {
  UseSource(WriteAnswer(R"({"flag": false, "count": 42, "ratio": 2.25, "name": "tuned", "extra": "x"})").string());
  auto service = MakeService();
  Service::FetchTask task = service->FetchAsync(60);
  ASSERT_TRUE(task.WaitFor(kWait));
  EXPECT_EQ(task.State(), Service::TaskState::Completed);
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success);
  EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::None);
  EXPECT_EQ(service->LastFetchTime(), At(1'700'000'000));
  EXPECT_EQ(service->GetValue("count").AsDouble(), 5.0);  // not yet activated

  EXPECT_TRUE(service->Activate());
  EXPECT_FALSE(service->Activate());  // nothing new
  EXPECT_FALSE(service->GetValue("flag").AsBool());
  EXPECT_EQ(service->GetValue("count").AsDouble(), 42.0);
  EXPECT_EQ(service->GetValue("count").AsText(), "42");
  EXPECT_EQ(service->GetValue("ratio").AsDouble(), 2.25);
  EXPECT_EQ(service->GetValue("name").AsText(), "tuned");
  EXPECT_EQ(service->GetValue("name").Source(), Service::ValueSource::Fetched);
  EXPECT_EQ(service->GetValue("extra").AsText(), "x");  // unregistered keys read as fetched
  EXPECT_EQ(service->GetValue("extra").Source(), Service::ValueSource::Fetched);
}

TEST_F(RemoteConfigServiceTest, ActivatedValuesPersistAcrossInstances) {
  UseSource(WriteAnswer(R"({"count": 9})").string());
  {
    auto service = MakeService();
    FetchAndWait(*service);
    ASSERT_TRUE(service->Activate());
  }
  ASSERT_TRUE(fs::exists(dir_ / Service::StoreFileName));
  for (const auto& entry : fs::directory_iterator(dir_))  // no temporary file left behind
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

  // With the source gone, 9 can only come from the store file, which also carries the fetch time.
  settings_->Set("remote_config.source", nullptr);
  auto next = MakeService();
  EXPECT_EQ(next->GetValue("count").AsDouble(), 9.0);
  EXPECT_EQ(next->GetValue("count").Source(), Service::ValueSource::Fetched);
  EXPECT_EQ(next->LastFetchTime(), At(1'700'000'000));
  // A failed fetch in the new launch keeps the earlier activated values.
  FetchAndWait(*next);
  EXPECT_EQ(next->LastFetchStatus(), Service::FetchStatus::Failure);
  EXPECT_EQ(next->GetValue("count").AsDouble(), 9.0);
}

// Activate is what writes the store. Without it the fetched 9 goes away with the service, and the
// next one reads the default 5.
TEST_F(RemoteConfigServiceTest, FetchedButNotActivatedValuesAreNotPersisted) {
  UseSource(WriteAnswer(R"({"count": 9})").string());
  {
    auto service = MakeService();
    FetchAndWait(*service);
  }
  EXPECT_FALSE(fs::exists(dir_ / Service::StoreFileName));
  EXPECT_EQ(MakeService()->GetValue("count").AsDouble(), 5.0);
}

// An answer that must be refused and the exact reason, which appears both as the failure message
// and at the end of the log line.
struct BadAnswer {
  const char* name;
  std::string text;
  const char* reason;
};

TEST_F(RemoteConfigServiceTest, MalformedOversizedAndNonObjectAnswersFail) {
  // An empty answer counts as malformed, while valid JSON with another top level gets a reason of
  // its own. The oversized text is the limit plus 11 characters of wrapping, so it is only just
  // too long.
  const BadAnswer cases[] = {
      {"malformed", R"({"count": )", "the answer is not valid JSON"},
      {"empty", "", "the answer is not valid JSON"},
      {"array", R"([1, 2, 3])", "the answer is not a JSON object"},
      {"number", "12", "the answer is not a JSON object"},
      {"oversized", "{\"pad\": \"" + std::string(Service::MaxAnswerBytes, 'a') + "\"}", "answer exceeds 1048576 bytes"},
  };
  for (const BadAnswer& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = WriteAnswer(c.text, std::string(c.name) + ".json").string();
    UseSource(file);
    LogCapture cap;
    auto service = MakeService();
    Service::FetchTask task = service->FetchAsync(0);
    ASSERT_TRUE(task.WaitFor(kWait));
    EXPECT_EQ(task.State(), Service::TaskState::Faulted);
    EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Failure);
    EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Error);
    EXPECT_EQ(service->LastFailureMessage(), c.reason);
    EXPECT_TRUE(cap.Has(LogLevel::Error, "Remote config fetch from " + file + " failed: " + c.reason));
    EXPECT_FALSE(service->Activate());
    EXPECT_EQ(service->GetValue("count").AsDouble(), 5.0);
  }
}

TEST_F(RemoteConfigServiceTest, MissingFileAndForeignSchemesFail) {
  const std::pair<std::string, std::string> cases[] = {
      {(dir_ / "absent.json").string(), "not a readable file"},
      {dir_.string(), "not a readable file"},
      {"file:///etc/hostname", "unsupported address scheme; only http and https are allowed"},
      {"ftp://example.com/config.json", "unsupported address scheme; only http and https are allowed"},
  };
  for (const auto& [source, reason] : cases) {
    SCOPED_TRACE(source);
    UseSource(source);
    LogCapture cap;
    auto service = MakeService();
    FetchAndWait(*service);
    EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Error);
    EXPECT_TRUE(cap.Has(LogLevel::Error, "Remote config fetch from " + source + " failed: " + reason));
  }
}

// For a refused value, text is the registered default: true, 5, 0.5 or base.
struct TypeCase {
  const char* key;
  const char* json;  // the fetched value
  bool fetched;      // false: reads as the registered default
  const char* text;
};

TEST_F(RemoteConfigServiceTest, FetchedValuesMustFitTheRegisteredType) {
  // Booleans accept false, 0 and their quoted forms but not 2 or null; numbers accept quoted
  // numbers only when the whole text is one, so 0.25x fails; text accepts plain values but no
  // object. 18446744073709551615 is 2^64 - 1, which a double cannot hold, so it reads as the
  // nearest one, 2^64.
  const TypeCase cases[] = {
      {"flag", "false", true, "false"},
      {"flag", R"("false")", true, "false"},
      {"flag", R"("0")", true, "false"},
      {"flag", "0", true, "false"},
      {"flag", R"("yes")", false, "true"},
      {"flag", "2", false, "true"},
      {"flag", "null", false, "true"},
      {"count", "12", true, "12"},
      {"count", R"("12")", true, "12"},
      {"count", "12.0", true, "12"},
      {"count", "12.5", true, "12.5"},  // numbers are doubles; integer readers truncate
      {"count", R"("-0.75")", true, "-0.75"},
      {"count", R"("twelve")", false, "5"},
      {"count", "true", false, "5"},
      {"count", "18446744073709551615", true, "18446744073709551616"},
      {"ratio", "3", true, "3"},
      {"ratio", R"("0.25")", true, "0.25"},
      {"ratio", R"("0.25x")", false, "0.5"},
      {"ratio", "[1]", false, "0.5"},
      {"name", "7", true, "7"},
      {"name", "true", true, "true"},
      {"name", R"({"a": 1})", false, "base"},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.json);
    UseSource(WriteAnswer(std::string("{\"") + c.key + "\": " + c.json + "}").string());
    auto service = MakeService();
    FetchAndWait(*service);
    ASSERT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success);
    // A value that does not fit fails neither the fetch nor the activation; the key just falls
    // back to its default.
    ASSERT_TRUE(service->Activate());
    Service::Value value = service->GetValue(c.key);
    EXPECT_EQ(value.Source(), c.fetched ? Service::ValueSource::Fetched : Service::ValueSource::Default);
    EXPECT_EQ(value.AsText(), c.text);
  }
}

TEST_F(RemoteConfigServiceTest, ThrottleFromSettingOrSwitch) {
  UseSource(WriteAnswer(R"({"count": 7})").string());
  // forced goes to ForceThrottleUntil and setting to remote_config.throttle_until; each case fills
  // one of them and leaves the other empty.
  struct Case {
    const char* name;
    nlohmann::json setting;
    std::optional<WallTime> forced;
  };
  // 600 seconds after the clock's start. 1700000600 and 2023-11-14T22:23:20Z are the same instant,
  // so the three cases must report the same end.
  const WallTime end = At(1'700'000'600);
  const Case cases[] = {
      {"unix seconds", 1'700'000'600, std::nullopt},
      {"iso instant", "2023-11-14T22:23:20Z", std::nullopt},
      {"switch", nullptr, end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_->Set("remote_config.throttle_until", c.setting);
    auto service = MakeService();
    service->ForceThrottleUntil(c.forced);
    Service::FetchTask task = service->FetchAsync(0);
    ASSERT_TRUE(task.WaitFor(kWait));
    EXPECT_EQ(task.State(), Service::TaskState::Faulted);
    EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Failure);
    EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Throttled);
    EXPECT_EQ(service->ThrottledEndTime(), end);
    // The clock stands exactly at the end, so that second itself is no longer throttled.
    now_ = 1'700'000'600;  // the throttle has ended
    FetchAndWait(*service);
    EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success);
    now_ = 1'700'000'000;
  }
}

TEST_F(RemoteConfigServiceTest, RecentSuccessAnswersFromCache) {
  const fs::path file = WriteAnswer(R"({"count": 1})");
  UseSource(file.string());
  auto service = MakeService();
  FetchAndWait(*service, 60);
  WriteAnswer(R"({"count": 2})");
  // 59 s is below the cache age of 60. A cached fetch still counts as a success but leaves the
  // fetch time alone.
  now_ += 59;
  FetchAndWait(*service, 60);  // cached: the file is not read again
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success);
  EXPECT_EQ(service->LastFetchTime(), At(1'700'000'000));
  // True although the last fetch was cached, because the first answer had not been activated yet.
  ASSERT_TRUE(service->Activate());
  EXPECT_EQ(service->GetValue("count").AsDouble(), 1.0);

  now_ += 1;  // 60 s old: expired
  FetchAndWait(*service, 60);
  ASSERT_TRUE(service->Activate());
  EXPECT_EQ(service->GetValue("count").AsDouble(), 2.0);
  EXPECT_EQ(service->LastFetchTime(), At(1'700'000'060));

  // Another source never answers from the cache of the first.
  UseSource(WriteAnswer(R"({"count": 3})", "other.json").string());
  FetchAndWait(*service, 60);
  ASSERT_TRUE(service->Activate());
  EXPECT_EQ(service->GetValue("count").AsDouble(), 3.0);
}

TEST_F(RemoteConfigServiceTest, FailureSwitches) {
  UseSource(WriteAnswer(R"({"count": 7})").string());
  auto service = MakeService();
  // The source is valid throughout, so each failure comes from the switch alone. Cancelled and
  // faulted are different task states, yet both leave nothing to activate.
  service->ForceCancel(true);
  Service::FetchTask task = service->FetchAsync(0);
  ASSERT_TRUE(task.WaitFor(kWait));
  EXPECT_EQ(task.State(), Service::TaskState::Cancelled);
  EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Cancelled);
  service->ForceCancel(false);
  service->ForceError(true);
  task = service->FetchAsync(0);
  ASSERT_TRUE(task.WaitFor(kWait));
  EXPECT_EQ(task.State(), Service::TaskState::Faulted);
  EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Error);
  EXPECT_FALSE(service->Activate());
  service->ForceError(false);
  FetchAndWait(*service);
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success);
}

TEST_F(RemoteConfigServiceTest, InlineRunEndsBeforeReturningAndThrowingContinuationFaults) {
  UseSource(WriteAnswer(R"({"count": 8})").string());
  auto service = MakeService();
  service->SetRunInline(true);
  Service::FetchTask task = service->FetchAsync(0);
  EXPECT_EQ(task.State(), Service::TaskState::Completed);
  std::thread::id ranOn;
  LogCapture cap;
  // The exception does not reach the caller: it is logged and makes the task returned by
  // ContinueWith faulted. The lambda is finished before ranOn is read.
  Service::FetchTask next = task.ContinueWith([&](const Service::FetchTask&) {
    ranOn = std::this_thread::get_id();
    throw std::runtime_error("boom");
  });
  EXPECT_EQ(ranOn, std::this_thread::get_id());  // already ended: runs at once on the caller
  EXPECT_EQ(next.State(), Service::TaskState::Faulted);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Remote config continuation failed: boom"));
}

TEST_F(RemoteConfigServiceTest, MalformedStoreKeepsDefaults) {
  // The bad store must be in place, and the capture open, before MakeService, since the store is
  // read while the service is being set up.
  std::ofstream(dir_ / Service::StoreFileName) << "{ not json";
  LogCapture cap;
  auto service = MakeService();
  EXPECT_EQ(service->GetValue("count").Source(), Service::ValueSource::Default);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Remote config store " + (dir_ / Service::StoreFileName).string() +
                                           " is malformed: not valid JSON; the registered defaults stay in force"));
  // The next activation replaces the bad file with a good one.
  UseSource(WriteAnswer(R"({"count": 4})").string());
  FetchAndWait(*service);
  ASSERT_TRUE(service->Activate());
  EXPECT_EQ(MakeService()->GetValue("count").AsDouble(), 4.0);
}

TEST_F(RemoteConfigServiceTest, DefaultsKeepRegistrationOrder) {
  auto service = MakeService();
  // The second b keeps the place of the first, so the order is b, a, c.
  service->SetDefaults({{"b", true}, {"a", int64_t{1}}, {"b", false}, {"c", std::string("x")}});
  EXPECT_EQ(service->Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_FALSE(service->GetValue("b").AsBool());  // a repeated key takes the last value
  EXPECT_EQ(service->GetValue("flag").Source(), Service::ValueSource::Static);  // replaced table
}

TEST_F(RemoteConfigServiceTest, DependencyCheckFollowsTheSetting) {
  auto service = MakeService();
  EXPECT_EQ(service->CheckDependencies(), Service::DependencyStatus::Available);
  // The setting is read at each check, so a change reaches a service already made.
  settings_->Set("services.available", false);
  EXPECT_EQ(service->CheckDependencies(), Service::DependencyStatus::Unavailable);
}

TEST_F(RemoteConfigServiceTest, TheContextServiceIsMadeOnceWithTheContextSettingsAndIsReplaceable) {
  // The data folder matters only at the first use: it is reset right after, and the service keeps
  // the path it took then.
  fr::Paths::SetDataDir(dir_);
  AppContext app;
  Service& made = Service::Of(app);
  fr::Paths::SetDataDir({});
  EXPECT_EQ(&Service::Of(app), &made);
  EXPECT_EQ(made.StoreFile(), dir_ / Service::StoreFileName) << "in the data folder of its first use";
  EXPECT_EQ(&made.settings(), &Settings::Of(app)) << "reads the context's settings";
  Settings::Of(app).Set("services.available", false);
  EXPECT_EQ(made.CheckDependencies(), Service::DependencyStatus::Unavailable);

  auto mine = std::make_shared<Service>(dir_, settings_);
  app.Install(mine);
  EXPECT_EQ(&Service::Of(app), mine.get());
  app.Remove<Service>();
  // mine still holds the removed service, so its address cannot be reused and the comparison means
  // something.
  EXPECT_NE(Service::SharedOf(app), mine) << "a removed service is made afresh";

  AppContext other;
  EXPECT_NE(&Service::Of(other), &Service::Of(app)) << "a fresh context has a service of its own";
}

TEST_F(RemoteConfigServiceTest, HttpAnswerIsFetched) {
  LocalHttpServer server(HttpResponse(200, R"({"count": 77})"));
  UseSource(server.Url());
  auto service = MakeService();
  FetchAndWait(*service);
  ASSERT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success) << service->LastFailureMessage();
  ASSERT_TRUE(service->Activate());
  EXPECT_EQ(service->GetValue("count").AsDouble(), 77.0);
}

TEST_F(RemoteConfigServiceTest, HttpErrorsAndOversizedAnswersFail) {
  const std::string big = "{\"pad\": \"" + std::string(Service::MaxAnswerBytes, 'a') + "\"}";
  // The third response names no length and ends with the connection, so the limit has to act on
  // the bytes as they arrive.
  const std::pair<std::string, std::string> cases[] = {
      {HttpResponse(404, "{}"), "HTTP status 404"},
      {HttpResponse(200, big), "answer exceeds 1048576 bytes"},
      {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big, "answer exceeds 1048576 bytes"},  // no length
  };
  for (const auto& [response, reason] : cases) {
    SCOPED_TRACE(reason);
    LocalHttpServer server(response);
    UseSource(server.Url());
    LogCapture cap;
    auto service = MakeService();
    FetchAndWait(*service);
    EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Error);
    EXPECT_EQ(service->LastFailureMessage(), reason);
    EXPECT_TRUE(cap.Has(LogLevel::Error, "Remote config fetch from " + server.Url() + " failed: " + reason));
  }
}

TEST_F(RemoteConfigServiceTest, DestroyingTheServiceCancelsAHangingFetch) {
  LocalHttpServer server("");  // accepts and never answers
  UseSource(server.Url());
  // 300 s is far beyond the length of a normal test, so the timeout cannot be what ends the fetch.
  settings_->Set("remote_config.timeout_seconds", 300.0);
  // Declared outside the block so that the task outlives the service; its state must be settled
  // once the destructor has returned.
  Service::FetchTask task;
  {
    auto service = MakeService();
    task = service->FetchAsync(0);
    EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Pending);
  }
  EXPECT_EQ(task.State(), Service::TaskState::Cancelled);
}

TEST_F(RemoteConfigServiceTest, CancelPendingEndsAHangingFetch) {
  LocalHttpServer server("");
  UseSource(server.Url());
  auto service = MakeService();
  Service::FetchTask task = service->FetchAsync(0);
  // Unlike destruction this leaves the service alive, so its own status and reason can be read
  // too. The wait is needed because the cancel may take effect on the worker.
  service->CancelPending();
  ASSERT_TRUE(task.WaitFor(kWait));
  EXPECT_EQ(task.State(), Service::TaskState::Cancelled);
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Failure);
  EXPECT_EQ(service->LastFailureReason(), Service::FailureReason::Cancelled);
}

TEST_F(RemoteConfigServiceTest, ContinuationRunsOnTheWorkerAndSeesTheOutcome) {
  // A gated server holds the answer until Release. Without it the fetch could end before
  // ContinueWith is called, the lambda would run on this thread and the thread check would fail.
  LocalHttpServer server(HttpResponse(200, R"({"count": 8})"), /*gated=*/true);
  UseSource(server.Url());
  auto service = MakeService();
  std::thread::id continuationThread;
  Service::FetchStatus seen = Service::FetchStatus::NoFetchYet;
  // done ends after the lambda, so waiting for it, not for the fetch, makes the captured variables
  // ready to read. Activate is called on the worker here.
  Service::FetchTask done = service->FetchAsync(0).ContinueWith([&](const Service::FetchTask& task) {
    continuationThread = std::this_thread::get_id();
    seen = service->LastFetchStatus();
    EXPECT_EQ(task.State(), Service::TaskState::Completed);
    service->Activate();
  });
  server.Release();  // the continuation is attached before the answer arrives
  ASSERT_TRUE(done.WaitFor(kWait));
  EXPECT_EQ(done.State(), Service::TaskState::Completed);
  EXPECT_NE(continuationThread, std::this_thread::get_id());
  EXPECT_EQ(seen, Service::FetchStatus::Success);
  EXPECT_EQ(service->GetValue("count").AsDouble(), 8.0);
}

// NestedArrays(2) gives [[1]].
std::string NestedArrays(size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST_F(RemoteConfigServiceTest, DeepAnswersAndDeepStoresAreRefusedWithoutCrashing) {
  // An answer 300 000 deep fails the fetch; the store written by an earlier launch keeps its values.
  UseSource(WriteAnswer(R"({"count": 7})").string());
  {
    auto service = MakeService();
    FetchAndWait(*service);
    ASSERT_TRUE(service->Activate());
  }
  // 300000 levels take about 600 kB, below the size limit, so the depth limit is what refuses this
  // answer.
  UseSource(WriteAnswer("{\"count\": " + NestedArrays(300000) + "}").string());
  auto service = MakeService();
  LogCapture cap;
  FetchAndWait(*service);
  EXPECT_EQ(service->LastFailureMessage(), "the answer is JSON nested deeper than 64 levels");
  EXPECT_FALSE(service->Activate());
  EXPECT_EQ(service->GetValue("count").AsDouble(), 7.0);

  // A store file that deep is malformed at every start, and the defaults stay in force.
  std::ofstream(dir_ / Service::StoreFileName, std::ios::trunc)
      << "{\"fetch_time\": \"2026-01-01T00:00:00Z\", \"values\": {\"count\": " + NestedArrays(300000) + "}}";
  LogCapture startCap;
  auto restarted = MakeService();
  EXPECT_TRUE(startCap.Has(LogLevel::Error, "Remote config store " + (dir_ / Service::StoreFileName).string() +
                                                " is malformed: JSON nested deeper than 64 levels; the registered "
                                                "defaults stay in force"));
  EXPECT_EQ(restarted->GetValue("count").Source(), Service::ValueSource::Default);
}

TEST_F(RemoteConfigServiceTest, TheStoreIsCompactAndNoLargerThanAnAcceptedAnswer) {
  // 60 levels of small objects: indented, this grows with the square of the depth.
  std::string nested = "1";
  // With the outer object and the list around them, the 60 levels come to 62, still under the
  // limit of 64.
  for (int i = 0; i < 60; ++i) nested = "{\"k\":" + nested + "}";
  std::string answer = "{\"count\": 3, \"deep\": " + nested + ", \"list\": [";
  // One copy is 60 * 6 + 1 = 361 characters; 2000 copies with commas are about 724000, below the
  // 1048576 allowed.
  for (int i = 0; i < 2000; ++i) answer += (i ? "," : "") + nested;
  answer += "]}";
  ASSERT_LT(answer.size(), Service::MaxAnswerBytes);
  UseSource(WriteAnswer(answer).string());
  auto service = MakeService();
  FetchAndWait(*service);
  ASSERT_TRUE(service->Activate());
  const auto stored = fs::file_size(dir_ / Service::StoreFileName);
  // The 100 bytes leave room for what the store adds around the values, such as fetch_time.
  EXPECT_LT(stored, answer.size() + 100) << "compact JSON, no indentation";
  EXPECT_EQ(MakeService()->GetValue("count").AsDouble(), 3.0) << "the next start reads it back";

  // An answer whose compact form would not fit the store limit is refused at the fetch.
  std::string grows = "{\"pad\": [";
  // 1e5 takes three characters in the answer but more when written out as a number, for example
  // 100000.0. Each round adds at most four characters and the loop stops within 16 of the limit,
  // so the closing two still fit and only the rewritten form is too long.
  for (size_t i = 0; grows.size() < Service::MaxAnswerBytes - 16; ++i) grows += (i ? ",1e5" : "1e5");
  grows += "]}";
  ASSERT_LE(grows.size(), Service::MaxAnswerBytes);
  UseSource(WriteAnswer(grows, "grows.json").string());
  FetchAndWait(*service);
  EXPECT_EQ(service->LastFailureMessage(), "answer exceeds 1048576 bytes");
}

TEST_F(RemoteConfigServiceTest, OneBadValueIsDroppedAloneWithALogLine) {
  // 1e400 and 2e308 are valid JSON but beyond the largest double, about 1.8e308. count and flag
  // are registered and get dropped; other and big are not registered, so no type check applies to
  // them.
  UseSource(WriteAnswer(R"({"count": 1e400, "ratio": 0.25, "flag": "maybe", "name": "fetched",
                            "other": -1e400, "big": 2e308})")
                .string());
  auto service = MakeService();
  FetchAndWait(*service);
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success) << service->LastFailureMessage();
  LogCapture cap;
  ASSERT_TRUE(service->Activate());
  EXPECT_EQ(service->GetValue("ratio").AsDouble(), 0.25);
  EXPECT_EQ(service->GetValue("name").AsText(), "fetched");
  EXPECT_EQ(service->GetValue("count").Source(), Service::ValueSource::Default);
  EXPECT_EQ(service->GetValue("count").AsDouble(), 5.0);
  EXPECT_EQ(service->GetValue("flag").Source(), Service::ValueSource::Default);
  EXPECT_EQ(service->GetValue("other").AsText(), "-1e400") << "an unregistered key keeps its text";
  // The warnings follow the order of registration, flag before count, not the order in the answer.
  EXPECT_EQ(cap.Texts(LogLevel::Warning),
            (std::vector<std::string>{
                R"(Remote config value "flag" dropped: expected a boolean, got "maybe"; the default stays in force)",
                R"(Remote config value "count" dropped: expected an integer, got "1e400"; the default stays in force)"}));
  // The next start reports the same drops when the defaults are registered.
  LogCapture restart;
  // The store keeps the values as fetched, the unusable ones too, which is why the check can
  // repeat.
  auto again = MakeService();
  EXPECT_EQ(restart.Texts(LogLevel::Warning).size(), 2u);
  EXPECT_EQ(again->GetValue("ratio").AsDouble(), 0.25);
}

TEST_F(RemoteConfigServiceTest, AStoredFetchTimeOutsideTheRepresentableYearsIsReportedAndTheValuesKept) {
  // One time lies after, one before and one far after the accepted range, which matches the whole
  // years a 64-bit count of nanoseconds around 1970 can hold.
  for (const char* time : {"2300-01-01T00:00:00Z", "1600-06-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
    SCOPED_TRACE(time);
    std::ofstream(dir_ / Service::StoreFileName, std::ios::trunc)
        << "{\"fetch_time\": \"" << time << "\", \"values\": {\"count\": 9}}";
    LogCapture cap;
    auto service = MakeService();
    EXPECT_EQ(service->GetValue("count").AsDouble(), 9.0);
    // The default time stands for no known fetch time.
    EXPECT_EQ(service->LastFetchTime(), WallTime{});
    EXPECT_TRUE(cap.Has(LogLevel::Error, "Remote config store " + (dir_ / Service::StoreFileName).string() +
                                             ": fetch_time \"" + time +
                                             "\" is not a valid time (year outside 1678-2261); the values are kept"))
        << ::testing::PrintToString(cap.Texts(LogLevel::Error));
  }
}

TEST_F(RemoteConfigServiceTest, ThrottleSecondsOutsideTheRepresentableYearsAreIgnoredWithAWarning) {
  // 1e300 seconds is a number but no usable instant. It is ignored rather than clamped, since a
  // clamped end in 2261 would still throttle the fetch.
  settings_->Set("remote_config.throttle_until", 1e300);
  UseSource(WriteAnswer(R"({"count": 8})").string());
  auto service = MakeService();
  LogCapture cap;
  FetchAndWait(*service);
  EXPECT_EQ(service->LastFetchStatus(), Service::FetchStatus::Success);
  EXPECT_TRUE(cap.Has(LogLevel::Warning,
                      "Setting remote_config.throttle_until is outside the representable years 1678-2261: 1e+300"));
}

}  // namespace
}  // namespace fr
