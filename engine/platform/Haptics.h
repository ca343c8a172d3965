#pragma once
// Short vibrations: a rumble on the first open game controller when the game-controller
// subsystem is running, otherwise the info line "Haptics: vibrate <ms> ms".
namespace fr {

class Haptics {
 public:
  // Vibrates for `durationMs` milliseconds; 0 or less does nothing.
  static void Vibrate(int durationMs);
};

}  // namespace fr
