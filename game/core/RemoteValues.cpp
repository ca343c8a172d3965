/*
 * Supplies tuning values from the remote-configuration service, with a built-in table behind them.
 * Initialiaze registers that table and starts one fetch, whose continuation activates the new
 * values when the service reports success. The typed accessors go through getRemoteValue, which
 * asks the service afresh, so an answer can change between two calls once activation happens.
 * Lookups made before Initialiaze still work, because the same table supplies a default with the
 * request. The service is shared through the app, while the initialized flag belongs to each
 * holder.
 */
#include "game/core/RemoteValues.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace game {
namespace {

using Service = fr::RemoteConfigService;

// The constructor and DefaultTable both take their key texts from these constants, so a lookup and
// its default cannot drift apart in spelling.
constexpr const char* kMainMenu = "MainMenuInterstitial";
constexpr const char* kLevelSelection = "LevelSelectionInterstitial";
constexpr const char* kVehicleSelection = "VehicleSelectionInterstitial";
constexpr const char* kSurpriseScreen = "KEL4_CanShowSurpriseScreen";
constexpr const char* kSurpriseBoundary = "KEL4_MinLevelToShow";
constexpr const char* kMaxSDK = "UseMaxSDK";
constexpr const char* kRateUsLevel = "RateUsLevel";
constexpr const char* kLeastLevelToShowDR = "LeastLevelToShowDR";
constexpr const char* kTimerReward = "KEL4_CanUseTimerReward";
constexpr const char* kSpeed = "KEL4_TruckSpeed";
constexpr const char* kShadow = "KEL4_CanShowShadows";
constexpr const char* kLight = "KEL4_CanUseLight";
constexpr const char* kNextButton = "KEL4_GoToMode";
constexpr const char* kRewardedInterstitial = "KEL4_CanUseRewardedInterstitial";
constexpr const char* kGarageInterstitial = "KEL4_CanShowGarageInter";
constexpr const char* kInterDelay = "InterDelay";
constexpr const char* kInstructionPanel = "CanShowInstruction";

// Seconds a fetched answer may be old and still be used instead of fetching again.
constexpr double kCacheExpirationSeconds = 60.0;

}  // namespace

RemoteValues::RemoteValues()
    : MainMenuKey(kMainMenu),
      LevelSelectionKey(kLevelSelection),
      VehicleSelectionKey(kVehicleSelection),
      SurpriseScreenKey(kSurpriseScreen),
      SurpriseBoundaryKey(kSurpriseBoundary),
      MaxSDKKey(kMaxSDK),
      RateUsLevelKey(kRateUsLevel),
      LeastLevelToShowDRPanel(kLeastLevelToShowDR),
      TimerRewardKey(kTimerReward),
      SpeedKey(kSpeed),
      ShadowKey(kShadow),
      LightKey(kLight),
      NextButtonKey(kNextButton),
      RewardedInterstitialKey(kRewardedInterstitial),
      GarageInterstitialPermissionKey(kGarageInterstitial),
      InterDelay(kInterDelay),
      InstructionPanelKey(kInstructionPanel) {}

void RemoteValues::OnCreate() {
  Instance = this;
  world().DontDestroyOnLoad(&gameObject());
}

Service::Defaults RemoteValues::DefaultTable() {
  using I = std::int64_t;
  return {
      {kMainMenu, true},
      {kLevelSelection, true},
      {kVehicleSelection, true},
      {Constants::Mode2UnlockBoundaryKey, I{5}},
      {kSurpriseScreen, false},
      {kSurpriseBoundary, I{2}},
      {kMaxSDK, false},
      {kRateUsLevel, I{2}},
      {kLeastLevelToShowDR, I{3}},
      {FirstCycleAdsKey, false},
      {kTimerReward, false},
      {kSpeed, I{200}},
      {kShadow, false},
      {kLight, false},
      {kNextButton, false},
      {kRewardedInterstitial, true},
      {kGarageInterstitial, false},
      {OnRoadNavKey, false},
      {FirstLoadKey, false},
      {kInterDelay, I{20}},
      {kInstructionPanel, true},
  };
}

std::shared_ptr<Service> RemoteValues::ConfigService(fr::World& world) { return Service::SharedOf(world.app()); }

void RemoteValues::Initialiaze() {
  // The flag is per holder, so a second holder would register the table and fetch again on the
  // shared service.
  if (is_initialized) return;
  defaults = DefaultTable();
  // Defaults go in before the fetch starts, so the keys have registered values while the answer is
  // outstanding or if it fails.
  ConfigService(world())->SetDefaults(defaults);
  fetch_ = FetchDataAsync();
  is_initialized = true;
}

Service::FetchTask RemoteValues::FetchDataAsync() {
  log("Fetching data...");
  std::shared_ptr<fr::RemoteConfigService> service = ConfigService(world());
  // The continuation holds the service, never the holder: it may run after the holder is gone.
  return service->FetchAsync(kCacheExpirationSeconds).ContinueWith([service](const Service::FetchTask& task) {
    FetchComplete(*service, task);
  });
}

void RemoteValues::FetchComplete(fr::RemoteConfigService& service, const Service::FetchTask& task) {
  // How the task ended only selects a log line; activation depends on the service's own status
  // below.
  switch (task.State()) {
    case Service::TaskState::Cancelled: log("Fetch canceled."); break;
    case Service::TaskState::Faulted: log("Fetch encountered an error."); break;
    case Service::TaskState::Completed: log("Fetch completed successfully!"); break;
    case Service::TaskState::Running: break;
  }
  switch (service.LastFetchStatus()) {
    case Service::FetchStatus::Success:
      // Fetched values come into force only here; on the other branches the accessors keep
      // answering from what was active before.
      service.Activate();
      log("Remote data loaded and ready (last fetch time " + fr::FormatIso8601Utc(service.LastFetchTime()) + ").");
      break;
    case Service::FetchStatus::Failure:
      switch (service.LastFailureReason()) {
        case Service::FailureReason::Throttled:
          log("Fetch throttled until " + fr::FormatIso8601Utc(service.ThrottledEndTime()));
          break;
        case Service::FailureReason::Error: log("Fetch failed for unknown reason"); break;
        default: break;
      }
      break;
    case Service::FetchStatus::Pending: log("Latest Fetch call still pending."); break;
    default: break;
  }
}

const Service::Scalar* RemoteValues::TableDefault(const std::string& key) {
  // Built once on first use and kept for the life of the process, so the pointer returned below
  // stays valid for callers.
  static const Service::Defaults kTable = DefaultTable();
  // The binding is a reference to the stored entry; binding by copy would return the address of a
  // loop local.
  for (const auto& [name, value] : kTable)
    if (name == key) return &value;
  return nullptr;
}

Service::Value RemoteValues::getRemoteValue(const std::string& key) const {
  // Until Initialiaze registers the table (and for ever when the platform is unavailable) the
  // service knows no defaults; the table's own default then stands in for the registered one.
  std::shared_ptr<Service> service = ConfigService(world());
  const Service::Scalar* fallback = TableDefault(key);
  // A key outside the table has no fallback to pass, so its result rests on the service alone.
  Service::Value value = fallback ? service->GetValue(key, *fallback) : service->GetValue(key);
  log("Getting Remote Value for Key: " + key + " Value:" + value.AsText());
  return value;
}

void RemoteValues::log(const std::string& message) { fr::Log::Info("RemoteConfig::" + message); }

// Converts through double and clamps, because casting a double outside the int range is undefined
// behaviour. For example, 2.9 gives 2, -2.9 gives -2 and 3000000000 gives 2147483647.
int RemoteValues::IntOf(const std::string& key) const {
  const double number = getRemoteValue(key).AsDouble();
  // NaN compares false with both limits and would otherwise reach the cast.
  if (std::isnan(number)) return 0;
  if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(number);  // truncates toward zero
}

bool RemoteValues::CanShowInstructions() const {
  // The table default for this key is also true, so registration alone does not change the answer;
  // only an activated value can.
  if (!is_initialized) return true;
  return getRemoteValue(InstructionPanelKey).AsBool();
}

// Skips IntOf, so a fractional speed keeps its fraction; the table default of 200 becomes 200.0.
float RemoteValues::GetTruckSpeed() const { return static_cast<float>(getRemoteValue(SpeedKey).AsDouble()); }
// This key text comes from Constants, not from a holder field; the table default is 5.
int RemoteValues::GetLockLimit() const { return IntOf(Constants::Mode2UnlockBoundaryKey); }
int RemoteValues::GetReviewLevelNumber() const { return IntOf(RateUsLevelKey); }
// InterDelay is the field holding the key text, not the delay itself; the number comes from the
// service, with 20 as the table default.
int RemoteValues::GetInterDelay() const { return IntOf(InterDelay); }
bool RemoteValues::CanUseTimedRewards() const { return getRemoteValue(TimerRewardKey).AsBool(); }
bool RemoteValues::CanShowShadows() const { return getRemoteValue(ShadowKey).AsBool(); }
bool RemoteValues::CanUseLight() const { return getRemoteValue(LightKey).AsBool(); }
bool RemoteValues::CanGotoModeSelection() const { return getRemoteValue(NextButtonKey).AsBool(); }
bool RemoteValues::CanShowOnRoadNavigation() const { return getRemoteValue(OnRoadNavKey).AsBool(); }
bool RemoteValues::CanGotoGP() const { return getRemoteValue(FirstLoadKey).AsBool(); }
int RemoteValues::GetDailyRewardLevelNumber() const { return IntOf(LeastLevelToShowDRPanel); }

}  // namespace game
