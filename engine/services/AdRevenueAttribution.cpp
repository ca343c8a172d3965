/*
 * Turns each paid-impression report into one JSON record and appends it to the world's shared
 * AnalyticsLog, after checking the revenue. The log is obtained in the constructor and kept by
 * reference, so it must outlive this system.
 */
#include "engine/services/AdRevenueAttribution.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsLog.h"

namespace fr {

AdRevenueAttribution& AdRevenueAttribution::Of(World& world) {
  if (auto* a = world.GetSystem<AdRevenueAttribution>()) return *a;
  return world.AddSystem<AdRevenueAttribution>(world);
}

AdRevenueAttribution::AdRevenueAttribution(World& world) : log_(AnalyticsLog::Of(world)) {}

bool AdRevenueAttribution::TrackAdRevenue(const Report& report) {
  // The finite test is needed for NaN, which compares false with 0.0 and would pass the second
  // test alone.
  if (!std::isfinite(report.revenue) || report.revenue < 0.0) {
    Log::Error("Ad revenue report from " + report.network +
               " dropped: the revenue is not a finite amount of 0 or more");
    return false;
  }
  nlohmann::ordered_json params;
  params["source"] = report.source;
  params["network"] = report.network;
  params["ad_unit"] = report.adUnit;
  params["placement"] = report.placement;
  params["revenue"] = report.revenue;
  params["currency"] = report.currency;
  if (!report.callbackParams.empty()) {
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    // A repeated callback key keeps its first place but takes the last value.
    for (const auto& [key, value] : report.callbackParams) extra[key] = value;
    params["callback_params"] = std::move(extra);
  }
  log_.Append("ad_revenue", "ad_revenue", std::move(params));
  return true;
}

}  // namespace fr
