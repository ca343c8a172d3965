/*
 * Records each pulse as a count and a log line.
 */
#include "game/missions/robo/HapticPulse.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void HapticPulse::Play() {
  ++PulseCount;
  fr::Log::Info("Haptics: pulse " + std::to_string(DurationMs) + " ms");
}

}  // namespace game
