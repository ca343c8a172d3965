#pragma once
// A button that pays coins or extra level time for a rewarded advert, chosen by RewardType.
#include "engine/core/Component.h"
#include "game/ads/RewardType.h"

namespace game {

class RewardVideoHandler : public fr::Component {
 public:
  // What the advert pays.
  game::RewardType RewardType = game::RewardType::Time;
  // Coins paid when RewardType is Coins.
  int RewardCoins = 1000;

  // Plays a rewarded advert through the facade ("MasterAdsWrapper Not Initialized" when missing).
  void PlayRewardedVideo();
  // The reward: RewardCoins through the coin fly-in effect, or the running level timer's extra time.
  void GiveReward();
};

}  // namespace game
