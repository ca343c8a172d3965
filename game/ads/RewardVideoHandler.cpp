/*
 * Asks the facade for a rewarded advert and pays only from the callback handed over with the
 * request. Without a facade the press ends with a logged error and no reward.
 */
#include "game/ads/RewardVideoHandler.h"

#include "engine/core/Log.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/frontend/CoinsEffect.h"
#include "game/missions/fire/TimeManager.h"

namespace game {

void RewardVideoHandler::PlayRewardedVideo() {
  MasterAdsWrapper* facade = MasterAdsWrapper::Instance.Get();
  if (!facade) {
    fr::Log::Error("MasterAdsWrapper Not Initialized");
    return;
  }
  // The callback runs later, when this button may be gone; then nothing is paid.
  fr::Ref<RewardVideoHandler> self(this);
  facade->ShowRewardedVideo([self] {
    if (RewardVideoHandler* handler = self.Get()) handler->GiveReward();
  });
}

void RewardVideoHandler::GiveReward() {
  if (RewardType == game::RewardType::Coins) {
    if (CoinsEffect* effect = CoinsEffect::Instance.Get())
      effect->AnimateCoins(RewardCoins);
    else
      fr::Log::Error("CoinsEffect Not Initialized");
    return;
  }
  // Every value other than Coins ends up here.
  if (TimeManager* timer = TimeManager::Instance.Get())
    timer->GiveRewardTime();
  else
    fr::Log::Error("TimeManager Not Initialized");
}

}  // namespace game
