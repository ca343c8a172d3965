/*
 * Picks a vehicle the player does not own and lends it in return for a rewarded advert. OnEnable
 * stores the choice in TruckIndex, GetFreeTrial asks the facade for the advert, and GiveFreeTrial
 * runs as its reward and applies that same index.
 */
#include "game/ads/FreeTrialPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/RewardPopup.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"

namespace game {

void FreeTrialPanel::OnEnable() {
  const fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  for (int index = 0; index < static_cast<int>(TruckSprites.size()); ++index) {
    // A value other than 0 counts as owned. With stored values 1, 1, 0 the loop skips 0 and 1 and
    // offers index 2.
    if (prefs.GetInt(Constants::PurchasedCharacterKeyFor(index), 0) != 0) continue;
    TruckIndex = index;
    if (TruckImage) TruckImage->SetSprite(TruckSprites[static_cast<size_t>(index)]);
    fr::Log::Error("TruckIndex : " + std::to_string(index));
    return;
  }
}

void FreeTrialPanel::GetFreeTrial() {
  if (SoundManager* sound = SoundManager::Instance.Get())
    sound->PlayButtonSound();
  else
    fr::Log::Error("SoundManager Not Initialized");
  MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get();
  if (!facade) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  fr::Ref<FreeTrialPanel> self(this);
  facade->ShowRewardedVideo([self] {
    if (FreeTrialPanel* panel = self.Get()) panel->GiveFreeTrial();
  });
}

void FreeTrialPanel::GiveFreeTrial() {
  // Set before the material and texture checks, so the trial counts even when the texture cannot
  // be changed.
  Constants::SelectedCharacter = TruckIndex;
  if (RewardPopup* popup = RewardPopup::Instance.Get())
    popup->ShowPopup("YOU HAVE BEEN REWARDED WITH FREE TRIAL OF THIS AMAZING TRUCK!");
  else
    fr::Log::Error("RewardPopup Not Initialized");
  if (!RoboTruckMaterial) return;
  // TruckIndex was bounded by TruckSprites, not by this list: with three textures, index 3 is
  // logged and left out.
  if (TruckIndex < 0 || TruckIndex >= static_cast<int>(TruckTextures.size())) {
    fr::Log::Error("TruckTextures has no texture for vehicle " + std::to_string(TruckIndex));
    return;
  }
  RoboTruckMaterial->SetTexture(fr::Material::kMainTex, TruckTextures[static_cast<size_t>(TruckIndex)]);
}

}  // namespace game
