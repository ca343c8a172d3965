#pragma once
// Coin arithmetic that never wraps: a balance plus an amount stays within the 32-bit range.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace game {

// balance + amount clamped to the int range; a clamped result logs the warning
// "Coins saturated at <limit>: <balance> + <amount>".
inline int SaturatingAdd(int balance, int amount) {
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  constexpr int64_t kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  if (sum > kMax || sum < kMin) {
    const int64_t limit = sum > kMax ? kMax : kMin;
    fr::Log::Warning("Coins saturated at " + std::to_string(limit) + ": " + std::to_string(balance) + " + " +
                     std::to_string(amount));
    return static_cast<int>(limit);
  }
  return static_cast<int>(sum);
}

}  // namespace game
