#pragma once
// TimeManager: the optional timer of a level. While TimerOn it counts TotalSeconds down with game
// time and shows "mm : ss"; at 0.9 s left it stops showing new values and either completes a
// cash-collecting level, offers extra time when a rewarded video is ready, or fails the level and
// removes itself. Each of the three endings happens once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class TimeManager : public fr::Component {
 public:
  // Remaining time (seconds) at or below which the countdown ends.
  static constexpr float EndThreshold = 0.9f;
  // Logged when the ad-mediation wrapper is missing at the end of the countdown.
  static constexpr const char* NoWrapperText = "AdsManagerWrapper Not Initialized";

  // The timer that started last; cleared when it is destroyed while it is still this one.
  static inline fr::Ref<TimeManager> Instance;

  // Remaining time in seconds.
  float TotalSeconds = 0.0f;
  // The timer counts only while set.
  bool TimerOn = false;
  // When time runs out the level is completed instead of failed.
  bool IsCashCollectingLevel = false;
  // Seconds added by the extra-time reward.
  float RewardTimeAmount = 90.0f;
  // Extra-time offer panel.
  fr::Ref<fr::GameObject> RewardPanel;
  // Time display.
  fr::Ref<fr::Text> Timer;
  // Displayed minutes and seconds.
  float min = 0.0f;
  float sec = 0.0f;

  // Opts in to the per-frame step.
  TimeManager();
  // Registers as Instance.
  void OnStart() override;
  // Clears Instance when it is still this timer.
  void OnDestroy() override;
  // One countdown step while TimerOn (see the class comment).
  void OnUpdate() override;

  // Extra time after the rewarded advert: the game freezes behind the reward popup (whose closing
  // sets the time scale back to 1), RewardTimeAmount is added, the offer hides and the timer runs.
  // Without a popup the game is not frozen (nothing could unfreeze it).
  void GiveRewardTime();

  // "mm : ss" for whole minutes and seconds, each at least two digits.
  static std::string FormatTime(int minutes, int seconds);
  // A float as the shortest text that reads back as it ("90", "90.5").
  static std::string FormatNumber(float value);
};

}  // namespace game
