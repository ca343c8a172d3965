/*
 * Works out the claimable day from two saved values and the clock kept by the base class. OnStart
 * runs InitializeDate, which calls OnClockReady and so CheckRewards once `now` is set. ClaimPrize
 * acts on the day CheckRewards found, saves it and runs CheckRewards again, so the members follow
 * what is stored.
 */
#include "game/frontend/rewards/DailyRewards.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "game/core/Constants.h"

namespace game {

void DailyRewards::OnCreate() {
  if (!isSingleton) {
    // Without the singleton rule the calendar created last takes over.
    instance = this;
    return;
  }
  if (!world().KeepSingleInstance(*this, instance)) return;
  world().DontDestroyOnLoad(&gameObject());
}

void DailyRewards::OnStart() {
  // A calendar that does not hold `instance` must not start a second clock.
  if (instance.Get() != this) return;
  StartSequence(InitializeDate());
}

void DailyRewards::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

std::string DailyRewards::RoundTripText(fr::WallTime local, int utcOffsetMinutes) {
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date{day};
  const auto sinceMidnight = local - day;
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(sinceMidnight)};
  // Seven decimals count steps of 100 ns: a quarter second is 250000000 ns, divided by 100 gives
  // 2500000, printed as ".2500000".
  const long long ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceMidnight - std::chrono::floor<std::chrono::seconds>(sinceMidnight))
          .count() / 100;
  // The sign is printed on its own because an offset of -30 has 0 whole hours and would lose it;
  // -90 prints as "-01:30".
  const int offset = std::abs(utcOffsetMinutes);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), ticks, utcOffsetMinutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

// Changes only the members. The unusable saved values stay until the next claim overwrites them.
void DailyRewards::Restart(const std::string& why) {
  fr::Log::Error("DailyRewards: " + why + "; the calendar starts again at day 1");
  availableReward = 1;
  lastReward = 0;
}

void DailyRewards::CheckRewards() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  const std::string saved = prefs.GetString(Constants::LastRewardTimeKey, "");
  lastReward = prefs.GetInt(Constants::LastRewardKey, 0);
  // No saved time means nothing was claimed yet, or Reset was called: day 1 is open at once.
  if (saved.empty()) {
    availableReward = 1;
    return;
  }
  const int days = static_cast<int>(rewards.size());
  // Checked before the day is used, because lastReward + 1 below must not lead past the calendar's
  // end.
  if (lastReward < 0 || lastReward > days) {
    Restart("the saved \"LastReward\" " + std::to_string(lastReward) + " is not a day of the calendar (0-" +
            std::to_string(days) + ")");
    return;
  }
  std::string error;
  const std::optional<fr::ParsedInstant> parsed = fr::ParseIso8601(saved, error);
  if (!parsed) {
    Restart("the saved \"LastRewardTime\" \"" + saved + "\" cannot be read (" + error + ")");
    return;
  }
  // The saved instant is brought to local time with the present offset, so that it can be compared
  // with `now`, which is local too.
  lastRewardTime = parsed->utc + std::chrono::minutes(world().clock().UtcOffsetMinutes());
  // Only the distance counts, whichever of the two times is later.
  const double hours = std::abs(std::chrono::duration<double>(now - lastRewardTime).count()) / 3600.0;
  // Whole days elapsed: 23.9 h gives 0 and nothing to claim, 30 h gives 1 and the next day, 48 h
  // gives 2 and a restart.
  const double d = std::trunc(hours / 24.0);
  if (d == 0.0) {
    availableReward = 0;
  } else if (d == 1.0) {
    // In a calendar of 7 days, a last claim of 3 opens day 4, and a last claim of 7 opens day 1
    // again.
    if (lastReward == days) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
    }
  } else {
    availableReward = 1;
    lastReward = 0;
  }
}

void DailyRewards::ClaimPrize() {
  if (availableReward >= 1) {
    // Copied first, so the day saved is the day announced even if a listener changes
    // availableReward.
    const int day = availableReward;
    onClaimPrize.Call(day);
    fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
    prefs.SetInt(Constants::LastRewardKey, day);
    // A claim at 07:01:40 is saved as 07:01:00, so the next day opens at 07:01:00 and not 40 s
    // later.
    const fr::WallTime minute = std::chrono::floor<std::chrono::minutes>(now);
    prefs.SetString(Constants::LastRewardTimeKey, RoundTripText(minute, world().clock().UtcOffsetMinutes()));
  } else {
    fr::Log::Error("Error! The player is trying to claim the same reward twice.");
  }
  // After a claim the saved time is less than a minute old, so this sets availableReward to 0.
  CheckRewards();
}

Reward DailyRewards::GetReward(int day) const {
  if (day >= 1 && static_cast<std::size_t>(day) <= rewards.size()) return rewards[static_cast<std::size_t>(day - 1)];
  return {};
}

// The members keep their values until CheckRewards runs again.
void DailyRewards::Reset() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  prefs.DeleteKey(Constants::LastRewardKey);
  prefs.DeleteKey(Constants::LastRewardTimeKey);
}

}  // namespace game
