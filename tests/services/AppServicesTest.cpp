/*
 * Checks how AppServices reports whether its dependencies are available: through a callback run
 * while the World steps, not inside the request. The answer follows the services.available
 * setting, and a second setting can delay it. So the tests make a request, step world_, and only
 * then look at what the callback recorded.
 */
#include "engine/services/AppServices.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/RemoteConfigService.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

using Status = AppServices::DependencyStatus;

// The order of members matters: services_ is fetched from world_, which must already be built.
class AppServicesTest : public ::testing::Test {
 protected:
  test::ServiceFolder folder_;
  World world_;
  AppServices& services_ = AppServices::Of(world_);
};

TEST_F(AppServicesTest, TheAnswerComesOnTheMainThreadInALaterFrame) {
  struct Answer {
    Status status;
    int64_t frame;
    std::thread::id thread;
  };
  std::vector<Answer> answers;
  // The inner callback runs after the outer one has returned. It may refer to answers and the
  // fixture, which live longer, but a reference to s would dangle.
  services_.CheckDependencies([&](Status s) {
    answers.push_back({s, world_.time().frameCount, std::this_thread::get_id()});
    // Asked again from inside the answer: answered in the next frame, not in this one.
    services_.CheckDependencies(
        [&](Status s2) { answers.push_back({s2, world_.time().frameCount, std::this_thread::get_id()}); });
  });
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(services_.LastStatus().has_value());
  world_.RunFrames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, Status::Available);
  EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
  world_.RunFrames(1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].frame, answers[0].frame + 1);
  EXPECT_EQ(services_.LastStatus(), Status::Available);
}

TEST_F(AppServicesTest, TheSettingDecidesAndRemoteConfigurationAgrees) {
  // A null setting gives the same answer as true; only false makes the services unavailable.
  const struct {
    nlohmann::json setting;
    Status status;
    const char* name;
  } cases[] = {{nullptr, Status::Available, "Available"},
               {true, Status::Available, "Available"},
               {false, Status::UnavailableMissing, "UnavailableMissing"}};
  // Built once on the World's shared settings, it must follow every later Set in the loop and
  // agree with AppServices each time.
  RemoteConfigService remote(folder_.data(), Settings::SharedOf(world_.app()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting.dump());
    Settings::Of(world_).Set("services.available", c.setting);
    std::vector<Status> got;
    services_.CheckDependencies([&](Status s) { got.push_back(s); });
    world_.RunFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], c.status);
    EXPECT_STREQ(AppServices::StatusName(got[0]), c.name);
    EXPECT_EQ(AppServices::DependenciesAvailable(Settings::Of(world_)), c.status == Status::Available);
    EXPECT_EQ(remote.CheckDependencies() == RemoteConfigService::DependencyStatus::Available,
              c.status == Status::Available);
  }
}

TEST_F(AppServicesTest, AWronglyTypedSettingIsReportedAndCountsAsAvailable) {
  // The text is not converted, however much it reads like a refusal: a wrong type falls back to
  // true.
  Settings::Of(world_).Set("services.available", "no");
  LogCapture cap;
  EXPECT_TRUE(AppServices::DependenciesAvailable(Settings::Of(world_)));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Setting services.available must be true or false; true is used"));
}

TEST_F(AppServicesTest, TheAnswerWaitsForTheCheckDelay) {
  Settings::Of(world_).Set("services.check_delay_seconds", 0.5);
  int answers = 0;
  services_.CheckDependencies([&](Status) { ++answers; });
  // 0.45 s is short of the 0.5 s delay and the next 0.1 s brings the total to 0.55 s, leaving some
  // room for frame steps on both sides.
  world_.RunFor(0.45);
  EXPECT_EQ(answers, 0);
  world_.RunFor(0.1);
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace fr
