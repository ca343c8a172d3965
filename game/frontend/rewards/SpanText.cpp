/*
 * Formats a number of seconds as the clock-style countdown text shared by the reward panels.
 */
#include "game/frontend/rewards/SpanText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string HoursMinutesSeconds(double seconds) {
  // The cap keeps the conversion to an integer in range; NaN and infinity become 0.
  const long long whole = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(std::min(seconds, 1e15)) : 0;
  char text[32];
  // Whole days drop out: 93784 seconds, or 26:03:04, reads "02:03:04".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
  return text;
}

}  // namespace game
