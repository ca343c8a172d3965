#pragma once
// PlayPause: pauses the application as a phone does when the app goes to the background — when
// the window loses focus or the gamepad being played with is pulled out — and resumes it with a
// three-second countdown once the player is back. A pause somebody else made (an advert, the
// game's own) is left alone: only the pauses made here are ended here, and never while an advert
// is shown.
#include <string>

namespace fr {

class World;

class PlayPause {
 public:
  static constexpr double kCountdownSeconds = 3.0;
  static constexpr const char* kPadNoticeTitle = "GAMEPAD DISCONNECTED";
  static constexpr const char* kPadNoticeBody = "Connect it again, or press any key to go on.";

  explicit PlayPause(World& world) : world_(world) {}

  // The window went to the background: pause now (a running countdown is dropped).
  void FocusLost();
  // The window is back: the countdown starts unless the gamepad notice is waiting.
  void FocusGained();
  // The gamepad the player was using is gone: pause and show the notice.
  void PadRemoved();
  // A gamepad came (back): the notice goes and the countdown starts.
  void PadAdded();
  // A key, click or touch while the notice shows counts as "go on without the pad".
  void PlayerInput();
  // Runs the countdown on real time; it waits while an advert is shown and resumes at its end.
  void Update(double realDeltaSeconds, bool advertShown);

  // True while a pause made here holds.
  bool holding() const { return pausedHere_; }
  bool padNotice() const { return padNotice_; }
  // Whole seconds left of the countdown (3, 2, 1), 0 when none runs.
  int countdown() const;

 private:
  void Pause();
  void StartCountdown();

  World& world_;
  bool pausedHere_ = false;
  bool focusLost_ = false;
  bool padNotice_ = false;
  double countdownLeft_ = 0.0;
};

}  // namespace fr
