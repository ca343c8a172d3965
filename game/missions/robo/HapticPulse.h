#pragma once
// HapticPulse: the mission's haptic player. Each Play is one short vibration of DurationMs,
// counted in PulseCount and written as the info line "Haptics: pulse <ms> ms".
#include "engine/core/Component.h"

namespace game {

class HapticPulse : public fr::Component {
 public:
  // Length of one vibration in milliseconds.
  int DurationMs = 40;
  // Vibrations played since the scene started.
  int PulseCount = 0;

  // Plays one vibration.
  void Play();
};

}  // namespace game
