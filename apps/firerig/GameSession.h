#pragma once
// One run of the game's state: a world set up with the game, on a given data folder. A restart
// throws the whole state away (objects, run-time statics, services) and starts from the first scene.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace fr {
class AppContext;
class World;
}

namespace fr::app {

struct SessionConfig {
  uint64_t seed = 1;
  bool headless = true;
  std::optional<WallTime> clockStart;  // headless wall clock start (UTC); now when absent
  int utcOffsetMinutes = 0;
  std::string firstScene;
  // A JSON scene file registered under its file name and opened first (replaces firstScene).
  std::string sceneFile;
  // The application context every world of the session uses; a fresh one when null.
  std::shared_ptr<AppContext> app;
};

class GameSession {
 public:
  explicit GameSession(SessionConfig config);
  ~GameSession();

  World& world() { return *world_; }
  // Ends this state and builds a fresh one on the same data folder and settings: the saved
  // progress is read again from its file and the remote configuration starts afresh; the wall
  // clock goes on.
  void Restart();

 private:
  void Start(std::optional<WallTime> clockStart);
  SessionConfig config_;
  std::unique_ptr<World> world_;
};

}  // namespace fr::app
