// SoundManager: the rewarded extras that live with the horns — a chosen horn and the surprise
// gift cycle (horns 1..H-1, then 1000 coins).
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"

namespace game {

namespace {
constexpr const char* kNoAdsFacade = "MasterAdsWrapper Not Initialized";
constexpr const char* kNewHornText = "YOU HAVE BEEN REWARDED WITH A NEW HORN SOUND!";
constexpr const char* kCoinsText = "YOU HAVE BEEN REWARDED WITH 1000 COINS!";
constexpr int kSurpriseCoins = 1000;

// The popup, or nullptr after logging that it is missing.
RewardPopup* Popup() {
  RewardPopup* popup = RewardPopup::Instance.Get();
  if (!popup) fr::Log::Error("RewardPopup Not Initialized");
  return popup;
}
}  // namespace

void SoundManager::UnlockHorn(int HornIndex) {
  // Kept in a member until the reward callback runs; a second request before then replaces the
  // first.
  RewardHornIndex = HornIndex;
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error(kNoAdsFacade);
    return;
  }
  // The callback may run after this manager is gone; the handle then yields null and no reward is
  // given.
  fr::Ref<SoundManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (SoundManager* manager = self.Get()) manager->GiveHornReward();
  });
}

void SoundManager::GiveHornReward() {
  CurrentHornIndex = RewardHornIndex;
  ShowHornSprite(RewardHornIndex);
  if (RewardPopup* popup = Popup()) popup->ShowPopup(kNewHornText);
}

void SoundManager::UnlockSurpriseGift() {
  // Counted before the advert, so a request counts even when no advert can be shown. The first
  // gift is therefore index 1, which skips the standard horn at 0.
  ++SurpriseIndex;
  fr::Log::Error("Unlock Surprise Gift \n Surprise Index : " + std::to_string(SurpriseIndex));
  MasterAdsWrapper* ads = MasterAdsWrapper::Instance.Get();
  if (!ads) {
    fr::Log::Error(kNoAdsFacade);
    return;
  }
  fr::Ref<SoundManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (SoundManager* manager = self.Get()) manager->GiveSurpriseGift();
  });
}

void SoundManager::GiveSurpriseGift() {
  // With 4 sprites, requests 1 to 3 give horns 1 to 3. The fourth makes the index 4, which is out
  // of range, so it pays the coins and resets the index to 0, and the next request starts again at
  // horn 1. With no sprites or just one, every gift is coins.
  if (SurpriseIndex >= 0 && static_cast<size_t>(SurpriseIndex) < HornSprites.size()) {
    CurrentHornIndex = SurpriseIndex;
    RewardHornIndex = SurpriseIndex;
    ShowHornSprite(SurpriseIndex);
    // The sprite list chose this branch, so the sound needs its own range check; a missing one
    // only leaves the logged name empty.
    fr::Ref<fr::AudioSource> horn = SourceAt(HornSound, SurpriseIndex);
    fr::Log::Error("Reward Horn : " + (horn ? horn->gameObject().name : std::string()));
    if (RewardPopup* popup = Popup()) popup->ShowPopup(kNewHornText);
  } else {
    fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
    Coins = prefs.AddInt(Constants::CoinsKey, kSurpriseCoins);
    if (RewardPopup* popup = Popup()) popup->ShowPopup(kCoinsText);
    SurpriseIndex = 0;
  }
  // Reads Instance directly because Popup() would log a missing popup a second time. Both kinds of
  // gift set this action.
  if (RewardPopup* popup = RewardPopup::Instance.Get()) {
    fr::Ref<SoundManager> self(this);
    popup->SecondaryAction = [self] {
      if (SoundManager* manager = self.Get()) manager->HideSurpriseScreen();
    };
  }
}

void SoundManager::HideSurpriseScreen() {
  // Looked up when the popup's action runs, not when the gift is given, as the manager may have
  // changed in between.
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) {
    fr::Log::Error("GameManager Not Initialized");
    return;
  }
  manager->btnResume(HornScreen);
}

void SoundManager::ShowHornSprite(int index) const {
  // A missing image is accepted silently, while an index without a sprite is logged and leaves the
  // old picture in place.
  if (!HornButtonImage) return;
  if (index < 0 || static_cast<size_t>(index) >= HornSprites.size()) {
    fr::Log::Error(IndexedText("Horn Sprite On Index ", index));
    return;
  }
  HornButtonImage->SetSprite(HornSprites[static_cast<size_t>(index)]);
}

}  // namespace game
