// --replay FILE: reads a mission recording, plays it headless or in the window and reports whether
// it ends as recorded.
#include <cstdio>
#include <iostream>

#include "apps/firerig/Options.h"
#include "apps/firerig/ReplayPlayer.h"
#include "apps/firerig/Runners.h"

namespace fr::app {

// Exit code 2 covers a recording that cannot be loaded or whose start cannot be set up; 1 covers
// an unfinished or differing run.
int RunReplay(const Options& options, std::shared_ptr<AppContext> app) {
  std::string error;
  auto tape = InputTape::Load(options.replay, error);
  if (!tape) {
    std::cerr << "firerig: " << error << "\n";
    return 2;
  }
  // The tape moves into the player, so from here on it is read through player.tape().
  ReplayPlayer player(std::move(*tape), std::move(app), !options.replayWindow);
  if (!player.ok()) {
    std::cerr << "firerig: replay " << options.replay << ": " << player.error() << "\n";
    return 2;
  }
  if (options.replayWindow) {
    // A nonzero code from the window is passed on as it is, with no comparison made.
    const int code = RunWindow(player.world(), options, &player);
    if (code != 0) return code;
  } else {
    player.PlayAll();
  }
  // A window run can end with frames left over. Its end state would not be comparable with the
  // recorded one, so this test precedes the comparison.
  if (!player.Done()) {
    std::cout << "replay: stopped after " << player.tape().frames.size() << " frames were not all played\n";
    return 1;
  }
  const TapeEnd& want = player.tape().end;
  const std::string differences = ReplayPlayer::Differences(want, player.End());
  if (differences.empty()) {
    char line[160];
    std::snprintf(line, sizeof line, "replay: matches the recording (%s, %d coins, %.2f s)\n", want.outcome.c_str(),
                  want.coins, want.levelTime);
    std::cout << line;
    return 0;
  }
  std::cout << "replay: differs from the recording\n" << differences;
  return 1;
}

}  // namespace fr::app
