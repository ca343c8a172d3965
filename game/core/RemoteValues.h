#pragma once
// The holder of the remotely tuned values: registers their defaults with the remote-configuration
// service, starts one fetch per launch, activates it when it succeeds, and answers typed accessors
// by asking the service at the moment of each call (nothing is cached here).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/RemoteConfigService.h"

namespace game {

class RemoteValues : public fr::Component {
 public:
  // The holder; set in OnCreate (the latest created holder).
  static inline fr::Ref<RemoteValues> Instance;

  // Key texts that are reached without a holder.
  static constexpr const char* FirstCycleAdsKey = "KEL4_Skip1stCycleAds";
  static constexpr const char* FirstLoadKey = "KEL4_DirectGP";
  static constexpr const char* OnRoadNavKey = "KEL4_CanShowOnRoadNav";

  // True once Initialiaze ran; later calls of Initialiaze do nothing.
  bool is_initialized = false;
  // The defaults handed to the service, in registration order (filled by Initialiaze).
  fr::RemoteConfigService::Defaults defaults;

  // Per-holder key texts, set when the holder is built.
  std::string MainMenuKey;
  std::string LevelSelectionKey;
  std::string VehicleSelectionKey;
  std::string SurpriseScreenKey;
  std::string SurpriseBoundaryKey;
  std::string MaxSDKKey;
  std::string RateUsLevelKey;
  std::string LeastLevelToShowDRPanel;
  std::string TimerRewardKey;
  std::string SpeedKey;
  std::string ShadowKey;
  std::string LightKey;
  std::string NextButtonKey;
  std::string RewardedInterstitialKey;
  std::string GarageInterstitialPermissionKey;
  std::string InterDelay;
  std::string InstructionPanelKey;

  // Every key text is set; nothing is registered until Initialiaze.
  RemoteValues();

  // Publishes Instance and makes the holder's object survive scene loads.
  void OnCreate() override;

  // Every registered key with its default, in registration order (bool as boolean, int as integer).
  static fr::RemoteConfigService::Defaults DefaultTable();
  // The service every holder of the world talks to: the world's RemoteConfigService.
  static std::shared_ptr<fr::RemoteConfigService> ConfigService(fr::World& world);

  // Once only: registers the defaults, starts FetchDataAsync and sets is_initialized.
  void Initialiaze();
  // Logs "Fetching data...", fetches accepting values up to 60 s old and continues with FetchComplete
  // on the thread that ends the fetch; the returned task ends after FetchComplete returned.
  fr::RemoteConfigService::FetchTask FetchDataAsync();
  // The fetch task started by Initialiaze (an ended, never-run task before that).
  const fr::RemoteConfigService::FetchTask& PendingFetch() const { return fetch_; }
  // Logs the task's end and the service's last fetch status, activating the values on success.
  // Touches only the service and the log, so it may run on any thread.
  static void FetchComplete(fr::RemoteConfigService& service, const fr::RemoteConfigService::FetchTask& task);
  // The key's current value: the activated fetched value when it fits, else the registered default,
  // else (nothing registered yet) the default of DefaultTable(); logs
  // "Getting Remote Value for Key: <key> Value:<text>".
  fr::RemoteConfigService::Value getRemoteValue(const std::string& key) const;
  // Writes "RemoteConfig::" + message to the information log.
  static void log(const std::string& message);

  // true before Initialiaze (without asking the service); afterwards the boolean of "CanShowInstruction".
  bool CanShowInstructions() const;
  // Number of "KEL4_TruckSpeed".
  float GetTruckSpeed() const;
  // Number of "Mode2UnlockBoundary", truncated.
  int GetLockLimit() const;
  // Number of "RateUsLevel", truncated.
  int GetReviewLevelNumber() const;
  // Number of "InterDelay", truncated.
  int GetInterDelay() const;
  // Boolean of "KEL4_CanUseTimerReward".
  bool CanUseTimedRewards() const;
  // Boolean of "KEL4_CanShowShadows".
  bool CanShowShadows() const;
  // Boolean of "KEL4_CanUseLight".
  bool CanUseLight() const;
  // Boolean of "KEL4_GoToMode".
  bool CanGotoModeSelection() const;
  // Boolean of "KEL4_CanShowOnRoadNav".
  bool CanShowOnRoadNavigation() const;
  // Boolean of "KEL4_DirectGP".
  bool CanGotoGP() const;
  // Number of "LeastLevelToShowDR", truncated.
  int GetDailyRewardLevelNumber() const;

 private:
  // The default DefaultTable() gives the key, or null for a key outside the table.
  static const fr::RemoteConfigService::Scalar* TableDefault(const std::string& key);
  int IntOf(const std::string& key) const;
  fr::RemoteConfigService::FetchTask fetch_;
};

}  // namespace game
