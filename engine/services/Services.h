#pragma once
// Creates every local service simulator of a world at once. The world's system list must not grow
// while the world runs its systems' steps, so the game calls this before its first frame; every
// X::Of(world) afterwards only finds the system.
namespace fr {

class World;

class Services {
 public:
  // AnalyticsLog, AppServices, Analytics, ProgressionAnalytics, PushMessaging, EventAttribution,
  // AdRevenueAttribution, AdMediation, LocalNotifications, WebTime, AssetPackDelivery and
  // Storefront; those that exist already are kept.
  static void Install(World& world);
};

}  // namespace fr
