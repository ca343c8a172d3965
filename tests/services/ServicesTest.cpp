/*
 * Checks that installing the services gives a world its simulators once and that they work
 * together. The lookups return null before the install and the same object after a second one.
 * Events sent through two different services are then counted in the world's one log.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdRevenueAttribution.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AppServices.h"
#include "engine/services/EventAttribution.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/services/PushMessaging.h"
#include "tests/services/ServiceTestSupport.h"

namespace fr {
namespace {

TEST(ServicesTest, InstallCreatesEverySimulatorOnceAndOfFindsThem) {
  // Declared before the world, so the data paths already point into the temporary folder when the
  // world is made, and the folder is removed after the world has ended.
  test::ServiceFolder folder;
  World world;
  // Shows that a plain lookup does not create the system, so the pointers found below come from
  // the install.
  EXPECT_EQ(world.GetSystem<AdMediation>(), nullptr);
  Services::Install(world);
  AdMediation* ads = world.GetSystem<AdMediation>();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(world.GetSystem<AnalyticsLog>(), nullptr);
  ASSERT_NE(world.GetSystem<AppServices>(), nullptr);
  ASSERT_NE(world.GetSystem<Analytics>(), nullptr);
  ASSERT_NE(world.GetSystem<ProgressionAnalytics>(), nullptr);
  ASSERT_NE(world.GetSystem<PushMessaging>(), nullptr);
  ASSERT_NE(world.GetSystem<EventAttribution>(), nullptr);
  ASSERT_NE(world.GetSystem<AdRevenueAttribution>(), nullptr);
  Services::Install(world);  // a second install keeps what exists
  EXPECT_EQ(world.GetSystem<AdMediation>(), ads);
  EXPECT_EQ(&AdMediation::Of(world), ads);
  EXPECT_EQ(&AnalyticsLog::Of(world), world.GetSystem<AnalyticsLog>());
  // Every service writes to the one log of its world.
  Analytics::Of(world).LogEvent("A");
  // One event through each service makes the expected two records, so neither install may leave a
  // record of its own.
  EventAttribution::Of(world).TrackEvent("abc123");
  EXPECT_EQ(AnalyticsLog::Of(world).Records().size(), 2u);
}

}  // namespace
}  // namespace fr
