#include "game/missions/fire/TimeManager.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

namespace {

// At least two digits after the sign ("05", "-01").
std::string TwoDigits(int value) {
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  std::string text = std::to_string(magnitude);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

}  // namespace

TimeManager::TimeManager() { WantUpdate(); }

void TimeManager::OnStart() { Instance = this; }

void TimeManager::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

std::string TimeManager::FormatTime(int minutes, int seconds) { return TwoDigits(minutes) + " : " + TwoDigits(seconds); }

std::string TimeManager::FormatNumber(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

void TimeManager::OnUpdate() {
  if (!TimerOn) return;
  // Counting down.
  if (TotalSeconds > EndThreshold) {
    TotalSeconds -= static_cast<float>(time().deltaTime);
    min = std::floor(TotalSeconds / 60.0f);
    sec = std::floor(std::fmod(TotalSeconds, 60.0f));
    if (Timer) Timer->SetText(FormatTime(static_cast<int>(min), static_cast<int>(sec)));
    return;
  }
  // Every ending below stops the countdown first, so it happens once even when its collaborator
  // does not stop the timer.
  TimerOn = false;
  // A cash-collecting level is won when its time is over.
  if (IsCashCollectingLevel) {
    layout::CompleteLevel();
    return;
  }
  // Extra time is offered when a rewarded video is ready.
  MaxAdsManagerWrapper* wrapper = MaxAdsManagerWrapper::Instance.Get();
  if (wrapper && wrapper->IsRewardedVideoAvailable()) {
    if (RewardPanel)
      RewardPanel->SetActive(true);
    else
      fr::Log::Error("RewardPanel Not Assigned in TimeManager " + gameObject().name + "!!!");
    return;
  }
  // Otherwise the level is lost and the timer removed.
  if (!wrapper) fr::Log::Error(NoWrapperText);
  layout::FailLevel();
  world().Destroy(this);
}

void TimeManager::GiveRewardTime() {
  RewardPopup* popup = RewardPopup::Instance.Get();
  if (popup)
    world().time().timeScale = 0.0f;
  else
    fr::Log::Error("RewardPopup Not Initialized");
  TotalSeconds += RewardTimeAmount;
  if (popup) popup->ShowPopup("YOU HAVE BEEN REWARDED WITH Extra " + FormatNumber(RewardTimeAmount) + " Seconds!");
  layout::SetActive(RewardPanel, false);
  TimerOn = true;
}

}  // namespace game
