/*
 * Brings the service systems into being by calling the Of of each and ignoring the returned
 * reference. Where Of looks up before adding, as in Storefront and WebTime, a repeated Install
 * adds nothing. A service left out here would be added by its first Of call, possibly mid-frame.
 */
#include "engine/services/Services.h"

#include "engine/services/AdMediation.h"
#include "engine/services/AdRevenueAttribution.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AppServices.h"
#include "engine/services/AssetPackDelivery.h"
#include "engine/services/EventAttribution.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/services/PushMessaging.h"
#include "engine/services/WebTime.h"
#include "engine/services/Storefront.h"

namespace fr {

void Services::Install(World& world) {
  AnalyticsLog::Of(world);
  AppServices::Of(world);
  Analytics::Of(world);
  ProgressionAnalytics::Of(world);
  PushMessaging::Of(world);
  EventAttribution::Of(world);
  AdRevenueAttribution::Of(world);
  AdMediation::Of(world);
  LocalNotifications::Of(world);
  WebTime::Of(world);
  AssetPackDelivery::Of(world);
  Storefront::Of(world);
}

}  // namespace fr
