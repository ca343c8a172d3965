/*
 * Checks how a simulated push registration and its messages reach subscribers. Subscribing starts
 * a registration that produces a token after a delay in World time, or a warning when it fails;
 * delivered messages wait for a later frame. Nothing arrives until the World is run, so the tests
 * subscribe, advance time and then look at the callbacks, the analytics records and the log.
 */
#include "engine/services/PushMessaging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsLog.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

class PushMessagingTest : public ::testing::Test {
 protected:
  test::ServiceFolder folder_;
  World world_;
  PushMessaging& push_ = PushMessaging::Of(world_);
};

TEST_F(PushMessagingTest, TokenArrivesAfterTheDelayAndIsNeverWritten) {
  LogCapture cap;
  std::vector<std::string> tokens;
  push_.SubscribeTokenReceived([&](const std::string& token) { tokens.push_back(token); });
  // Nothing at 0.45 s and a token by 0.55 s brackets the delay without depending on the exact
  // frame.
  world_.RunFor(0.45);
  EXPECT_TRUE(tokens.empty());
  EXPECT_FALSE(push_.HasToken());
  world_.RunFor(0.1);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].size(), PushMessaging::TokenLength);
  EXPECT_TRUE(push_.HasToken());

  // A later subscriber gets the same token in a later frame; the registration is not repeated.
  std::string late;
  push_.SubscribeTokenReceived([&](const std::string& token) { late = token; });
  EXPECT_TRUE(late.empty());
  world_.RunFrames(1);
  EXPECT_EQ(late, tokens[0]);
  EXPECT_EQ(tokens.size(), 1u);

  const std::string file = test::ReadText(folder_.analyticsFile());
  EXPECT_EQ(file.find(tokens[0]), std::string::npos);
  const auto lines = test::ReadJsonLines(folder_.analyticsFile());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["service"], "push");
  EXPECT_EQ(lines[0]["name"], "token_received");
  EXPECT_TRUE(lines[0]["params"].empty());
  // The capture has been open since before the first subscription, so a token logged at
  // registration would show up here.
  for (const LogEntry& e : cap.Entries()) EXPECT_EQ(e.text.find(tokens[0]), std::string::npos) << e.text;
}

TEST_F(PushMessagingTest, TokenFollowsTheSeed) {
  auto tokenOf = [](uint64_t seed) {
    World world;
    // The seed is set before the service is first used; the token is drawn from the World's random
    // source, so 7 twice gives equal tokens and 8 another.
    world.random().Seed(seed);
    std::string token;
    PushMessaging::Of(world).SubscribeTokenReceived([&](const std::string& t) { token = t; });
    world.RunFor(1.0);
    return token;
  };
  const std::string a = tokenOf(7);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, tokenOf(7));
  EXPECT_NE(a, tokenOf(8));
}

TEST_F(PushMessagingTest, NoTokenWhenRegistrationFails) {
  // The first pass turns the services off by setting, the second leaves the setting null and uses
  // the switch; both must end the same way.
  for (bool bySetting : {true, false}) {
    SCOPED_TRACE(bySetting ? "services unavailable" : "test switch");
    World world;
    PushMessaging& push = PushMessaging::Of(world);
    Settings::Of(world).Set("services.available", bySetting ? nlohmann::json(false) : nlohmann::json(nullptr));
    push.SetRegistrationFails(!bySetting);
    LogCapture cap;
    int tokens = 0;
    push.SubscribeTokenReceived([&](const std::string&) { ++tokens; });
    world.RunFor(2.0);
    EXPECT_EQ(tokens, 0);
    EXPECT_FALSE(push.HasToken());
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Push messaging registration failed: no token"), 1);
    EXPECT_EQ(AnalyticsLog::Of(world).Count("push", "token_received"), 0);
  }
}

TEST_F(PushMessagingTest, MessagesReachSubscribersInALaterFrame) {
  std::vector<PushMessaging::Message> got;
  auto id = push_.SubscribeMessageReceived([&](const PushMessaging::Message& m) { got.push_back(m); });
  PushMessaging::Message message;
  message.from = "/topics/news";
  message.messageId = "m-1";
  message.title = "Hello";
  message.data = {{"level", "3"}};
  push_.DeliverMessage(message);
  EXPECT_TRUE(got.empty());
  world_.RunFrames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].from, "/topics/news");
  EXPECT_EQ(got[0].data.at("level"), "3");
  const AnalyticsLog::Record* record = AnalyticsLog::Of(world_).Last("push", "message_received");
  ASSERT_NE(record, nullptr);
  // Only the sender and the id are recorded; the title and the data stay out of the analytics.
  EXPECT_EQ(record->params.dump(), R"({"from":"/topics/news","message_id":"m-1"})");
  push_.Unsubscribe(id);
  push_.DeliverMessage(message);
  world_.RunFrames(1);
  EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace fr
