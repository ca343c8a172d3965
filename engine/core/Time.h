#pragma once
// The world's clocks. Game time is scaled by timeScale; unscaled and real time are not.
#include <cstdint>

namespace fr {

struct Time {
  // Game time (seconds): advances by deltaTime each frame; inside a physics step it reads as
  // the fixed-step time.
  double time = 0.0;
  double deltaTime = 0.0;
  // Frame time ignoring the time scale (still capped by maximumDeltaTime).
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  // Real seconds since the world started; headless it advances with virtual time.
  double realtimeSinceStartup = 0.0;
  // Game time of the fixed steps taken so far.
  double fixedTime = 0.0;
  // 0 stops game time, game-time waits and physics steps.
  float timeScale = 1.0f;
  // The length of one physics step in game seconds.
  double fixedDeltaTime = 0.02;
  // A frame never counts as longer than this; it also caps the fixed-step accumulator.
  double maximumDeltaTime = 0.25;
  // Frames completed so far.
  int64_t frameCount = 0;
  // True while the world is inside its fixed steps.
  bool inFixedStep = false;
};

}  // namespace fr
