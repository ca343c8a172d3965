/*
 * Turns focus and gamepad events into one pause of the world that a countdown ends. A loss sets
 * its flag and pauses at once; a return clears it, and the countdown starts only when both flags
 * are clear and the pause was made here. Update then runs it down and lifts the pause.
 */
#include "engine/input/PlayPause.h"

#include <cmath>

#include "engine/core/World.h"

namespace fr {

void PlayPause::Pause() {
  countdownLeft_ = 0.0;
  if (pausedHere_) return;
  if (world_.appPaused()) return;  // somebody else's pause: theirs to end
  world_.SetAppPaused(true);
  pausedHere_ = true;
}

void PlayPause::StartCountdown() {
  if (!pausedHere_ || focusLost_ || padNotice_) return;
  countdownLeft_ = kCountdownSeconds;
}

void PlayPause::FocusLost() {
  focusLost_ = true;
  Pause();
}

void PlayPause::FocusGained() {
  focusLost_ = false;
  StartCountdown();
}

void PlayPause::PadRemoved() {
  padNotice_ = true;
  Pause();
}

void PlayPause::PadAdded() {
  if (!padNotice_) return;
  padNotice_ = false;
  StartCountdown();
}

void PlayPause::PlayerInput() {
  if (!padNotice_ || focusLost_) return;
  padNotice_ = false;
  StartCountdown();
}

void PlayPause::Update(double realDeltaSeconds, bool advertShown) {
  if (countdownLeft_ <= 0.0 || advertShown) return;
  countdownLeft_ -= realDeltaSeconds;
  if (countdownLeft_ > 0.0) return;
  countdownLeft_ = 0.0;
  pausedHere_ = false;
  if (world_.appPaused()) world_.SetAppPaused(false);
}

int PlayPause::countdown() const {
  // Subtracting 1e-9 first keeps rounding residue from showing a second too many: 2.0000000001
  // gives 2, not 3.
  return countdownLeft_ > 0.0 ? static_cast<int>(std::ceil(countdownLeft_ - 1e-9)) : 0;
}

}  // namespace fr
