#pragma once
// The ad-revenue attribution service, local: each report is a record of service "ad_revenue"
// named "ad_revenue" with the params "source", "network", "ad_unit", "placement", "revenue",
// "currency" and, when given, "callback_params" (an object of texts). Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace fr {

class AnalyticsLog;

class AdRevenueAttribution final : public WorldSystem {
 public:
  // One paid impression.
  struct Report {
    std::string source;  // the mediation that paid
    double revenue = 0.0;
    std::string currency = "USD";
    std::string network;
    std::string adUnit;
    std::string placement;
    std::vector<std::pair<std::string, std::string>> callbackParams;  // kept in order
  };

  // The world's service, created on first use (see AnalyticsLog::Of for when).
  static AdRevenueAttribution& Of(World& world);
  explicit AdRevenueAttribution(World& world);

  // Records the report. A revenue that is not a finite amount of 0 or more is dropped with the
  // error "Ad revenue report from <network> dropped: the revenue is not a finite amount of 0 or more"
  // and false is returned.
  bool TrackAdRevenue(const Report& report);

 private:
  AnalyticsLog& log_;
};

}  // namespace fr
