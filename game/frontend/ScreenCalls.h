#pragma once
// The calls every front-end screen makes into the sound manager, the advert layer and the reward
// popup, each with the fixed error line when its collaborator is missing.
#include <functional>
#include <string>

namespace game::screen {

// SoundManager::PlayButtonSound when the scene has a sound manager; nothing otherwise.
void ButtonSound();
// MasterAdsWrapper::FirebaseLogEvent(name), or the error line `missing` without a facade.
void LogEvent(const std::string& name, const char* missing = "MasterAdsWrapper Instance Is Not Initialized!!!");
// MaxAdsManagerWrapper::ShowInterstitial (its cadence decides), or the mediation's error line.
void RequestInterstitial();
// RewardPopup::ShowPopup(text) with `secondary` as its close action; "RewardPopup Not Initialized"
// without a popup (the secondary action then runs at once so nobody waits for a missing popup).
void ShowPopup(const std::string& text, std::function<void()> secondary = {});

}  // namespace game::screen
