#pragma once
// The game's ad-mediation account values, from settings (placeholders when missing):
// "ads.sdk_key", "ads.interstitial_id", "ads.rewarded_id", "ads.banner_id", "ads.rect_banner_id",
// "ads.app_open_id" and "ads.test_devices" (advertising identifiers separated by commas).
#include <string>
#include <vector>

namespace fr {

class Settings;

struct AdAccount {
  std::string sdkKey;
  std::string interstitialId;
  std::string rewardedId;
  std::string bannerId;
  std::string rectBannerId;
  std::string appOpenId;
  std::vector<std::string> testDevices;

  // Reads the settings now; blanks around identifiers are trimmed and empty entries dropped.
  static AdAccount FromSettings(const Settings& settings);
};

}  // namespace fr
