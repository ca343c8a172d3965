#pragma once
// One day's gift of the daily-rewards calendar (designer-set).
#include <string>

namespace game {

struct Reward {
  // The gift's name ("COINS").
  std::string unit;
  // The amount; 0 or less shows `unit` instead of a number.
  int reward = 0;
  // The gift's picture (a sprite name).
  std::string sprite;
};

}  // namespace game
