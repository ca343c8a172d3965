// The web time service: the local stand-in's answer, and requests to a web server on the loopback
// address that answers, fails, answers too late or refuses the connection; none of them holds a
// frame, and every answer is taken in a later frame.
#include "engine/services/WebTime.h"

#include <chrono>

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/device/Device.h"
#include "tests/support/LocalHttpServer.h"

namespace fr {
namespace {

using test::HttpResponse;
using test::LocalHttpServer;

// 2030-06-15T12:00:00Z.
const WallTime kStart{std::chrono::seconds(1907755200)};

class WebTimeTest : public ::testing::Test {
 protected:
  // The proxy exceptions keep requests to the loopback servers from going through a proxy set in
  // the environment; both spellings are set because HTTP clients differ in which one they read.
  WebTimeTest() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    Device::Reset();
    world_ = sandbox_.MakeWorld();
    world_->UseVirtualClock(kStart + std::chrono::seconds(42), 90);
  }
  // Device state is static and outlives the world; without this reset a test that turned the
  // internet off would affect the next one.
  ~WebTimeTest() override { Device::Reset(); }
  void Set(const std::string& key, nlohmann::json value) { Settings::Of(*world_).Set(key, std::move(value)); }
  // Frames (with a little real time between them) until the answer is there, at most ~`seconds`.
  std::optional<WebTime::Answer> Await(WebTime::RequestId id, double seconds = 10.0, int* frames = nullptr) {
    WebTime& service = WebTime::Of(*world_);
    // Each turn sleeps 10 ms, hence 100 turns a second: the default of 10 s gives 1000 tries, plus
    // whatever time the frames take.
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
      world_->Step(1.0 / 60.0);
      if (frames) ++*frames;
      if (auto a = service.Take(id)) return a;
      // Stepping moves only the world's time; web requests and the local servers need real time to
      // get on.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  // Members are destroyed in reverse order, so the world ends before the sandbox removes its
  // folders.
  test::ServiceFolder sandbox_;
  std::unique_ptr<World> world_;
};

TEST(WebTimeAnswerTest, TheStandInAnswersInTheServicesFormat) {
  // The time passed in is already local and the offset is only written behind it: 12:00 shifted by
  // -300 minutes gives 07:00 with -05:00. The 59 seconds added below show that the minute is cut
  // off, not rounded up.
  const std::tuple<int, int, std::string> cases[] = {
      {0, 0, R"({"currentDateTime":"2030-06-15T12:00+00:00","utcOffset":"+00:00","serviceResponse":null})"},
      {90, 90, R"({"currentDateTime":"2030-06-15T13:30+01:30","utcOffset":"+01:30","serviceResponse":null})"},
      {-300, -300, R"({"currentDateTime":"2030-06-15T07:00-05:00","utcOffset":"-05:00","serviceResponse":null})"},
  };
  for (const auto& [shift, offset, answer] : cases)
    EXPECT_EQ(WebTime::AnswerFor(kStart + std::chrono::minutes(shift) + std::chrono::seconds(59), offset), answer);
}

TEST_F(WebTimeTest, TheStandInAnswersFromTheWallClockInALaterFrameAndCanBeToldToFail) {
  WebTime& service = WebTime::Of(*world_);
  const WebTime::RequestId id = service.Request();
  EXPECT_FALSE(service.Take(id)) << "never inside the call";
  int frames = 0;
  auto answer = Await(id, 2.0, &frames);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok);
  EXPECT_NE(answer->body.find(R"("currentDateTime":"2030-06-15T13:30+01:30")"), std::string::npos) << answer->body;
  // At 1/60 s a frame, 0.2 s makes 12 frames.
  EXPECT_GE(frames, 12) << "after the stand-in's 0.2 s latency";
  EXPECT_FALSE(service.Take(id)) << "an answer is taken once";

  Set("web_time.fail", true);
  answer = Await(service.Request());
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  // Switched off again so that the next failure can come only from the unreachable internet.
  Set("web_time.fail", false);
  Device::SetInternetReachable(false);
  answer = Await(service.Request());
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->error, "network error: no internet connection");
}

TEST_F(WebTimeTest, AWebServerAnswersOrFailsWithoutHoldingAFrame) {
  const std::string good = R"({"currentDateTime":"2026-12-26T07:01+01:00"})";
  LocalHttpServer ok(HttpResponse(200, good));
  LocalHttpServer missing(HttpResponse(404, "{}"));
  // The answer comes after 8 s while the requests below give up after 3 s. The server's destructor
  // joins its serving thread, so the test also lasts until that sleep is over.
  LocalHttpServer slow(HttpResponse(200, good), false, 8.0);
  LocalHttpServer silent("");
  std::string refused;
  {
    // Borrows a free port and gives it up at the end of the block, leaving an address that refuses
    // connections.
    LocalHttpServer closed("x");
    refused = closed.Url("/time");
  }  // nothing listens there any more
  struct Case {
    std::string url;
    bool ok;
    std::string errorStart;
  };
  const Case cases[] = {
      {ok.Url("/time"), true, ""},
      {missing.Url("/time"), false, "HTTP status 404"},
      {slow.Url("/time"), false, "network error: "},
      {silent.Url("/time"), false, "network error: "},
      {refused, false, "network error: "},
  };
  // Generous against a loaded machine: the slow server answers well after the timeout.
  Set("web_time.timeout_seconds", 3.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Set("web_time.url", c.url);
    WebTime& service = WebTime::Of(*world_);
    const WebTime::RequestId id = service.Request();
    EXPECT_FALSE(service.Take(id)) << "the request runs off the main thread";
    int frames = 0;
    // Up to 3000 tries, at least 30 s, which is well beyond the 3 s timeout, so a failure has time
    // to arrive as an answer.
    auto answer = Await(id, 30.0, &frames);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ok, c.ok) << answer->error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the error text open.
    EXPECT_EQ(answer->error.rfind(c.errorStart, 0), 0u) << answer->error;
    if (c.ok) EXPECT_EQ(answer->body, good);
    EXPECT_GE(frames, 1) << "frames went on while it ran";
  }
}

TEST_F(WebTimeTest, EndingTheWorldCancelsARequestThatNeverAnswers) {
  LocalHttpServer silent("");
  Set("web_time.url", silent.Url("/time"));
  Set("web_time.timeout_seconds", 300.0);
  WebTime::Of(*world_).Request();
  // Waits up to about 0.5 s for the server to accept the connection. If the world ended earlier,
  // there might be no connection to give up and the count below would stay at 0.
  for (int i = 0; i < 50 && silent.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(silent.requests(), 1);
  EXPECT_EQ(silent.ended(), 0);
  world_.reset();  // the worker is cancelled and joined, not waited out
  // The server notices the closed connection on its own thread, so the count is polled for about 2
  // s. That is far below the 300 s timeout, so a connection ending here was cancelled and did not
  // time out.
  for (int i = 0; i < 200 && silent.ended() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(silent.ended(), 1) << "the connection was given up when the world ended";
}

}  // namespace
}  // namespace fr
