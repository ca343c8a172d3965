#pragma once
// The timed-reward gift on a front-end screen. A coin reward becomes claimable when its countdown
// runs out; the waits double from claim to claim (2, 4, 8 hours), the fourth claim of a cycle is
// followed by a 10-hour pause, and the next cycle starts at the first start of the screen after
// it. A rewarded advert claims at once. Each new wait schedules a local notification on channel
// "6666". The whole schedule lives in four saved keys; a saved due time that cannot be read (or
// a reward index outside the list) restarts the schedule with a 2-hour wait and an error line,
// and the coin balance is never touched by it. Hidden entirely while the remote switch is off.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"

namespace game {

class TimeBasedReward : public fr::Component {
 public:
  // Notification channel of every timed-reward notification.
  static constexpr const char* NotificationChannel = "6666";

  // Coins of each reward index; indices 0 to 3 are used.
  std::vector<int> Rewards;
  // The countdown "HH:MM:SS" or "GET REWARD".
  fr::Ref<fr::Text> TimerText;
  // The sentence under the countdown.
  fr::Ref<fr::Text> DescriptionText;
  // Claim-now button (rewarded advert), shown while waiting.
  fr::Ref<fr::GameObject> RewardVideoButton;
  // Claim button, shown when the reward is ready.
  fr::Ref<fr::GameObject> ClaimRewardButton;
  // The open reward panel, and the background shown instead of it.
  fr::Ref<fr::GameObject> RewardPanel;
  fr::Ref<fr::GameObject> BGPanel;
  // The gift icon that opens the panel.
  fr::Ref<fr::GameObject> GiftButton;
  // Waiting picture and ready picture.
  fr::Ref<fr::GameObject> Stopwatch;
  fr::Ref<fr::GameObject> RewardImg;
  // Local time of the due time last written or read (meaningful while RemainingTime is).
  fr::WallTime Time{};
  // Seconds left at the last countdown step (negative once due).
  double RemainingTime = 0.0;
  // True while the countdown runs on screen.
  bool TimerOn = false;

  // The start-up decision: hidden while switched off, the first reward paid at once on the first
  // run, the pause ended when its time has come, the ready or waiting state shown otherwise.
  void OnStart() override;
  // Runs DailyMissionTimer while TimerOn.
  void OnPhysicsStep() override;

  // Pays the current reward through the coin fly-in and starts the next wait (or the pause).
  void BtnClaimReward();
  // A rewarded advert whose reward is BtnClaimReward; without the ads facade an error and nothing.
  void BtnClaimRewardNow();
  // RewardPanel shown, BGPanel hidden.
  void EnableRewardPanel();
  // RewardPanel hidden, BGPanel shown.
  void HideRewardPanel();
  // The countdown step: texts updated from the saved due time, the ready state when it passed.
  void DailyMissionTimer();
  // Schedules a local notification `NotifactionMinutesDelay` minutes from now on channel "6666".
  void NotificationCall(const std::string& Title, const std::string& Body, int NotifactionMinutesDelay);

  // "HH:MM:SS" of a span's hours (below 24), minutes and seconds components, two digits each.
  static std::string GetFormattedTime(double seconds);
  // A local date-time as the saved text "YYYY-MM-DD HH:MM:SS".
  static std::string DateTimeText(fr::WallTime local);
  // The saved text read back; nothing unless it is exactly that form with a real date and time.
  static std::optional<fr::WallTime> ParseDateTimeText(const std::string& text);

 private:
  int RewardAt(int index) const;
  int CurrentIndex() const;
  std::optional<fr::WallTime> SavedDueTime();
  void RestartSchedule(const std::string& why);
  void StartWait(int minutes, const char* title, const char* body);
  void ShowReady(bool withExclamation);
  void ShowWaiting();
};

}  // namespace game
