#pragma once
// The countdown text of the reward panels.
#include <string>

namespace game {

// "HH:MM:SS" of a span's hours (the hours component, below 24), minutes and seconds components,
// two digits each; fractions of a second are dropped, a negative or non-finite span reads 00:00:00.
std::string HoursMinutesSeconds(double seconds);

}  // namespace game
