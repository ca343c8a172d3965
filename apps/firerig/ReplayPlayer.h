#pragma once
// ReplayPlayer: plays a mission recording back. It rebuilds the recording's start in a fresh
// session (level, truck, saved progress held in memory only, play settings, clocks, random state,
// screen size), then applies each frame's events and steps its time, so the run ends in the
// state the recording ended in.
#include <memory>
#include <string>

#include "apps/firerig/GameSession.h"
#include "apps/firerig/InputFeed.h"
#include "engine/input/InputTape.h"

namespace fr {
class AppContext;
class World;
}

namespace fr::app {

class ReplayPlayer {
 public:
  // Sets up the start in a new session on `app` (its saved progress is replaced by the
  // recording's, in memory); `headless` as for a session. When the scene does not load, ok() is
  // false and error() says why.
  ReplayPlayer(InputTape tape, std::shared_ptr<AppContext> app, bool headless);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  World& world() { return session_->world(); }
  const InputTape& tape() const { return tape_; }

  // Every recorded frame has been played.
  bool Done() const { return next_ >= tape_.frames.size(); }
  // Applies the next frame's events and steps the world by its time.
  void StepFrame();
  // Plays every remaining frame.
  void PlayAll();
  // The state the world is in now, measured as the recording measured its end.
  TapeEnd End();

  // "" when `got` matches `want` (coins, outcome and the player's position and level time within
  // a millimetre and a microsecond), else one line per difference.
  static std::string Differences(const TapeEnd& want, const TapeEnd& got);

 private:
  InputTape tape_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<InputFeed> feed_;
  size_t next_ = 0;
  std::string error_;
};

// --replay FILE: reads and plays the recording (headless, or in the window with --window) and
// prints whether the end matches. Exit 0 matched, 1 differs, 2 unreadable or malformed file.
struct Options;
int RunReplay(const Options& options, std::shared_ptr<AppContext> app);

}  // namespace fr::app
