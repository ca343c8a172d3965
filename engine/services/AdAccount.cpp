/*
 * Gathers the advertising account values from the settings, giving each identifier a local
 * placeholder as its default, and splits the test device list at its commas.
 */
#include "engine/services/AdAccount.h"

#include "engine/data/Settings.h"
#include "engine/services/ServiceSettings.h"

namespace fr {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text must leave here, because there is no first or last character to cut between.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

AdAccount AdAccount::FromSettings(const Settings& settings) {
  AdAccount a;
  a.sdkKey = ServiceSettings::Text(settings, "ads.sdk_key", "local-sdk-key");
  a.interstitialId = ServiceSettings::Text(settings, "ads.interstitial_id", "local-interstitial");
  a.rewardedId = ServiceSettings::Text(settings, "ads.rewarded_id", "local-rewarded");
  a.bannerId = ServiceSettings::Text(settings, "ads.banner_id", "local-banner");
  a.rectBannerId = ServiceSettings::Text(settings, "ads.rect_banner_id", "local-rect-banner");
  a.appOpenId = ServiceSettings::Text(settings, "ads.app_open_id", "local-app-open");
  const std::string devices = ServiceSettings::Text(settings, "ads.test_devices", "");
  std::size_t start = 0;
  // Each turn moves start past one comma, and the final turn puts it past the end. For "a, b" it
  // runs 0, 2, 5, which ends the loop and yields "a" and "b".
  while (start <= devices.size()) {
    std::size_t comma = devices.find(',', start);
    if (comma == std::string::npos) comma = devices.size();
    std::string id = Trim(devices.substr(start, comma - start));
    if (!id.empty()) a.testDevices.push_back(std::move(id));
    start = comma + 1;
  }
  return a;
}

}  // namespace fr
