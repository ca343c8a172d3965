/*
 * Runs a repeating schedule of coin rewards with growing waits, driven by a due time in the
 * preferences. OnStart reads the saved state and shows the ready panel, the countdown or nothing;
 * the physics step then refreshes the countdown while TimerOn is set. Each claim pays the current
 * amount, moves index and multiplier on and calls StartWait, which saves the next due time and
 * schedules a notification. Because the due time is an absolute local time, waits go on while the
 * game is closed. Unreadable saved state leads to RestartSchedule.
 */
#include "game/frontend/rewards/TimeBasedReward.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/LocalNotifications.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"
#include "game/frontend/CoinsEffect.h"
#include "game/frontend/rewards/PanelBits.h"
#include "game/frontend/rewards/SpanText.h"

namespace game {
namespace {

using panel::SetActive;
using panel::SetText;

constexpr const char* kHurryTitle = "HURRY UP!";
constexpr const char* kHurryBody = "YOUR REWARD IS READY. COME BACK TO CLAIM YOUR REWARD BEFORE IT EXPIRES!";
constexpr const char* kSurpriseTitle = "SURPRISE AWAITS!";
constexpr const char* kSurpriseBody = "HURRY UP! COME BACK TO INITIATE YOUR REWARD!";
// The pause after the last reward of a round, 10 hours.
constexpr int kPauseMinutes = 600;
// In hours, and also the first value of the saved multiplier, which is why users of it multiply by
// 60 to get minutes.
constexpr int kFirstWaitHours = 2;

// Signed: negative once the first time has passed, which is how callers recognise a reward that is
// due.
double SecondsBetween(fr::WallTime later, fr::WallTime earlier) {
  return std::chrono::duration<double>(later - earlier).count();
}

}  // namespace

// ---------------------------------------------------------------- texts

std::string TimeBasedReward::GetFormattedTime(double seconds) { return HoursMinutesSeconds(seconds); }

// Writes the one form ParseDateTimeText accepts, such as "2026-01-05 07:08:09"; the two must
// change together or saved times become unreadable. Fractions of a second are dropped. Flooring to
// the day first leaves a non-negative time of day even for dates before 1970.
std::string TimeBasedReward::DateTimeText(fr::WallTime local) {
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(local - day)};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<fr::WallTime> TimeBasedReward::ParseDateTimeText(const std::string& text) {
  // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits belong, nothing before or after.
  static constexpr const char* shape = "dddd-dd-dd dd:dd:dd";
  // The length is checked first because the loop uses the same index for text and shape.
  if (text.size() != 19) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  // std::stoi cannot throw here: the loop has proved that these positions hold only digits, and at
  // most four of them.
  auto num = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
  const int year = num(0, 4), hour = num(11, 2), minute = num(14, 2), second = num(17, 2);
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(num(5, 2))),
                                         std::chrono::day(static_cast<unsigned>(num(8, 2)))};
  // The shape alone lets impossible values through: "2026-02-30 10:00:00" fails at date.ok() and
  // "2026-02-03 24:00:00" at the hour test.
  if (!date.ok() || year < 1678 || year > 2261 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return fr::WallTime(std::chrono::sys_days(date)) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         std::chrono::seconds(second);
}

// ---------------------------------------------------------------- start-up and countdown

void TimeBasedReward::OnStart() {
  WantPhysicsStep();
  if (Rewards.size() < 4)
    fr::Log::Error("TimeBasedReward on " + gameObject().name + ": Rewards needs 4 amounts, it has " +
                   std::to_string(Rewards.size()) + "; the missing ones pay 0");
  if (!RemoteValues::Instance || !RemoteValues::Instance->CanUseTimedRewards()) {
    if (!RemoteValues::Instance) fr::Log::Error("RemoteValues.Instance Is Not Initialized!!!");
    SetActive(GiftButton, false);
    return;
  }
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // No due time was ever saved, so this is the first start: the first amount is paid at once and
  // the 2-hour wait begins.
  if (prefs.GetString(Constants::NextRewardTimeKey, "null") == "null") {
    BtnClaimReward();
    return;
  }
  // 1 means a normal wait for a reward, 0 the long pause after a full round; a missing value
  // counts as 1.
  const int state = prefs.GetInt(Constants::CanCheckRewardKey, 1);
  if (state != 1 && state != 0) return;
  const std::optional<fr::WallTime> due = SavedDueTime();
  // SavedDueTime has already restarted the schedule and set the panels in this case, so there is
  // nothing left to do.
  if (!due) return;
  const int index = prefs.GetInt(Constants::CurrentRewardIndexKey, 0);
  // Checked before any panel is shown, since the index chooses the amount announced and paid.
  if (index < 0 || index > 3) {
    RestartSchedule("the saved \"Current Reward Index\" " + std::to_string(index) + " is outside 0-3");
    return;
  }
  const double remaining = SecondsBetween(*due, world().clock().NowLocal());
  if (state == 0) {
    // The end of the pause pays nothing; it opens a new round with a normal wait. BtnClaimReward
    // left the multiplier at 2, so that wait is 2 * 60 = 120 minutes.
    if (remaining <= 0.0) {
      TimerOn = true;
      prefs.SetInt(Constants::CanCheckRewardKey, 1);
      const int minutes = prefs.GetInt(Constants::RewardMinutesMultiplierKey, 1) * 60;
      StartWait(minutes, kHurryTitle, kHurryBody);
      SetActive(GiftButton, true);
    } else {
      SetActive(GiftButton, false);
    }
    HideRewardPanel();
    return;
  }
  if (remaining <= 0.0) {
    EnableRewardPanel();
    ShowReady(true);
  } else {
    HideRewardPanel();
    ShowWaiting();
  }
}

void TimeBasedReward::OnPhysicsStep() {
  // ShowReady clears TimerOn, so the countdown stops by itself when the reward is ready.
  if (TimerOn) DailyMissionTimer();
}

void TimeBasedReward::DailyMissionTimer() {
  // The due time is read from the preferences on each call, not counted down in memory, so a newly
  // saved wait takes effect at the next step.
  const std::optional<fr::WallTime> due = SavedDueTime();
  if (!due) return;
  RemainingTime = SecondsBetween(*due, world().clock().NowLocal());
  if (RemainingTime >= 0.0) {
    const std::string left = GetFormattedTime(RemainingTime);
    SetText(TimerText, left);
    SetText(DescriptionText, "YOUR REWARD OF " + std::to_string(RewardAt(CurrentIndex())) +
                                 " COINS WILL BE READY IN  " + left + ".");
    return;
  }
  ShowReady(false);
}

// ---------------------------------------------------------------- claiming

void TimeBasedReward::BtnClaimReward() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // Read before the index moves on, so the coins paid are those the panel announced.
  int index = CurrentIndex();
  if (CoinsEffect* coins = CoinsEffect::Instance.Get()) coins->AnimateCoins(RewardAt(index));
  else fr::Log::Error("CoinsEffect Not Initialized!!!");
  HideRewardPanel();
  ShowWaiting();

  // Default 0 marks a schedule without a multiplier, the very first claim; it sets 2 hours instead
  // of doubling, because doubling 0 would stay 0.
  int multiplier = prefs.GetInt(Constants::RewardMinutesMultiplierKey, 0);
  if (multiplier == 0) {
    prefs.SetInt(Constants::CurrentRewardIndexKey, index + 1);
    prefs.SetInt(Constants::RewardMinutesMultiplierKey, kFirstWaitHours);
    StartWait(kFirstWaitHours * 60, kHurryTitle, kHurryBody);
    return;
  }
  multiplier = prefs.GetInt(Constants::RewardMinutesMultiplierKey, 1);
  // The multiplier runs 2, 4, 8, so the claim that finds 8 ends the round. Starting fresh,
  // Rewards[0] is paid at once, [1] after 2 hours, [2] after 4 and [3] after 8. The index then
  // returns to 1, not 0, so the opening gift is not repeated.
  if (multiplier > 7) {
    prefs.SetInt(Constants::RewardMinutesMultiplierKey, kFirstWaitHours);
    prefs.SetInt(Constants::CurrentRewardIndexKey, 1);
    // Saved so that the next OnStart recognises the pause and keeps the gift button hidden until
    // it is over.
    prefs.SetInt(Constants::CanCheckRewardKey, 0);
    StartWait(kPauseMinutes, kSurpriseTitle, kSurpriseBody);
    HideRewardPanel();
    SetActive(GiftButton, false);
    return;
  }
  // Doubles the wait in hours: 2 becomes 4, saved for the next claim and used now as 240 minutes.
  multiplier *= 2;
  prefs.SetInt(Constants::CurrentRewardIndexKey, index + 1);
  prefs.SetInt(Constants::RewardMinutesMultiplierKey, multiplier);
  StartWait(multiplier * 60, kHurryTitle, kHurryBody);
}

void TimeBasedReward::BtnClaimRewardNow() {
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  // Watching the advert replaces the rest of the wait. It ends in the ordinary claim, so the
  // amount and the next wait are the same as for a reward that came due.
  fr::Ref<TimeBasedReward> self = this;
  ads->ShowRewardedVideo([self] {
    if (TimeBasedReward* reward = self.Get()) reward->BtnClaimReward();
  });
}

void TimeBasedReward::NotificationCall(const std::string& Title, const std::string& Body, int NotifactionMinutesDelay) {
  fr::LocalNotifications::Of(world()).Schedule(Title, Body, NotifactionMinutesDelay, NotificationChannel);
}

// ---------------------------------------------------------------- panels

void TimeBasedReward::EnableRewardPanel() {
  // RewardPanel and BGPanel are always switched as opposites, here and in HideRewardPanel.
  SetActive(RewardPanel, true);
  SetActive(BGPanel, false);
}

void TimeBasedReward::HideRewardPanel() {
  SetActive(RewardPanel, false);
  SetActive(BGPanel, true);
}

// OnStart asks for the exclamation mark, the running countdown does not; otherwise both paths give
// the same panel.
void TimeBasedReward::ShowReady(bool withExclamation) {
  SetActive(ClaimRewardButton, true);
  SetActive(RewardImg, true);
  SetActive(Stopwatch, false);
  SetActive(RewardVideoButton, false);
  SetText(TimerText, "GET REWARD");
  SetText(DescriptionText, "YOUR REWARD OF " + std::to_string(RewardAt(CurrentIndex())) + " COINS IS READY" +
                               (withExclamation ? "!" : ""));
  TimerOn = false;
}

void TimeBasedReward::ShowWaiting() {
  SetActive(ClaimRewardButton, false);
  SetActive(RewardImg, false);
  SetActive(Stopwatch, true);
  SetActive(RewardVideoButton, true);
  // Lets OnPhysicsStep fill in the countdown texts, which are not set here.
  TimerOn = true;
}

// ---------------------------------------------------------------- saved state

void TimeBasedReward::StartWait(int minutes, const char* title, const char* body) {
  // The notification gets the same number of minutes as the saved due time, so it is timed for the
  // moment the wait ends.
  Time = world().clock().NowLocal() + std::chrono::minutes(minutes);
  fr::PreferenceStore::Of(world()).SetString(Constants::NextRewardTimeKey, DateTimeText(Time));
  NotificationCall(title, body, minutes);
}

// Keeps Time in step with the saved text. An empty result means the schedule was already restarted
// with a new due time, so callers must stop and not restart it again.
std::optional<fr::WallTime> TimeBasedReward::SavedDueTime() {
  const std::string text = fr::PreferenceStore::Of(world()).GetString(Constants::NextRewardTimeKey, "null");
  if (std::optional<fr::WallTime> due = ParseDateTimeText(text)) {
    Time = *due;
    return due;
  }
  RestartSchedule("the saved \"Next Reward Time\" \"" + text + "\" is not a date and time");
  return std::nullopt;
}

void TimeBasedReward::RestartSchedule(const std::string& why) {
  fr::Log::Error("TimeBasedReward: " + why + "; the timed rewards start again with a 2-hour wait");
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  // The same saved state as after a first claim, multiplier 2 and index 1, but without paying
  // coins. Resetting the check flag to 1 also ends a pause that was under way.
  prefs.SetInt(Constants::RewardMinutesMultiplierKey, kFirstWaitHours);
  prefs.SetInt(Constants::CurrentRewardIndexKey, 1);
  prefs.SetInt(Constants::CanCheckRewardKey, 1);
  StartWait(kFirstWaitHours * 60, kHurryTitle, kHurryBody);
  HideRewardPanel();
  ShowWaiting();
  // A pause may have hidden the gift button, so it is shown again.
  SetActive(GiftButton, true);
}

int TimeBasedReward::CurrentIndex() const {
  return fr::PreferenceStore::Of(world()).GetInt(Constants::CurrentRewardIndexKey, 0);
}

int TimeBasedReward::RewardAt(int index) const {
  // A list that is too short, or an index outside it, gives 0 coins instead of reading past the
  // end.
  if (index >= 0 && static_cast<std::size_t>(index) < Rewards.size()) return Rewards[static_cast<std::size_t>(index)];
  return 0;
}

}  // namespace game
