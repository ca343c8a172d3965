#pragma once
// What a rewarded button pays.

namespace game {

enum class RewardType { Time = 0, Coins = 1 };

}  // namespace game
