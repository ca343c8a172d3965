/*
 * Gives screens one place for calls to collaborators that a scene may lack. Each function looks
 * its singleton up anew on every call, so nothing is kept between scenes, and a missing one costs
 * at most a log line.
 */
#include "game/frontend/ScreenCalls.h"

#include "engine/core/Log.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/audio/SoundManager.h"

namespace game::screen {

void ButtonSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayButtonSound();
}

void LogEvent(const std::string& name, const char* missing) {
  if (MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get())
    ads->FirebaseLogEvent(name);
  else
    fr::Log::Error(missing);
}

void RequestInterstitial() {
  if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
    ads->ShowInterstitial();
  else
    fr::Log::Error("MaxAdsManagerWrapper.Instance Is Not Initialized!!!!!!!");
}

void ShowPopup(const std::string& text, std::function<void()> secondary) {
  RewardPopup* popup = RewardPopup::Instance.Get();
  if (!popup) {
    fr::Log::Error("RewardPopup Not Initialized");
    // An empty std::function throws when called, hence the test.
    if (secondary) secondary();
    return;
  }
  popup->ShowPopup(text);
  // Assigned after ShowPopup, and only when given: an empty `secondary` leaves SecondaryAction as
  // ShowPopup left it.
  if (secondary) popup->SecondaryAction = std::move(secondary);
}

}  // namespace game::screen
