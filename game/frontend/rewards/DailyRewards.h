#pragma once
// The daily-rewards calendar's state and rules: which day can be claimed, claiming, the saved
// keys "LastReward" and "LastRewardTime". A day becomes claimable 24 hours after the last claim;
// 48 hours or more restart the calendar at day 1, and so does the day after its last day. Saved
// values that cannot be used (an unreadable time, a day outside the calendar) restart it at day 1
// with an error line; the coin balance is never touched by that.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frontend/rewards/DailyRewardsCore.h"
#include "game/frontend/rewards/Reward.h"

namespace game {

class DailyRewards : public DailyRewardsCore {
 public:
  // The one calendar of the process.
  static inline fr::Ref<DailyRewards> instance;
  // Raised with the day when a day is claimed.
  static inline fr::ListenerList<int> onClaimPrize;

  // The gift of each day; day d is entry d − 1.
  std::vector<Reward> rewards;
  // When the last gift was claimed (local time).
  fr::WallTime lastRewardTime{};
  // The day that can be claimed now, 0 when none.
  int availableReward = 0;
  // The day claimed last, 0 when none.
  int lastReward = 0;
  // The panel stays open after a claim and opens even when nothing is claimable.
  bool keepOpen = true;

  // Takes `instance` (a later calendar destroys its object when isSingleton) and survives scene
  // loads when it is the singleton (its whole root object does: keep the calendar on a root).
  void OnCreate() override;
  // Starts the clock.
  void OnStart() override;
  // Clears `instance` when it is still this calendar.
  void OnDestroy() override;

  // Reads the saved keys and decides availableReward and lastReward.
  void CheckRewards();
  // Claims availableReward (raising onClaimPrize and saving it with the time, without seconds);
  // with nothing claimable logs the error and claims nothing. Then CheckRewards.
  void ClaimPrize();
  // The gift of `day` (1-based); an empty gift outside the calendar.
  Reward GetReward(int day) const;
  // Deletes "LastReward" and "LastRewardTime".
  void Reset();

  // A local time as round-trip text: "2026-12-26T07:01:00.0000000+01:00".
  static std::string RoundTripText(fr::WallTime local, int utcOffsetMinutes);

 protected:
  void OnClockReady() override { CheckRewards(); }

 private:
  void Restart(const std::string& why);
};

}  // namespace game
