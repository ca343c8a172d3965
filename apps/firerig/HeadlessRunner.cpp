/*
 * Steps a world without a window at a fixed sixtieth of a second per frame, with a MissionRecorder
 * called around each step, until the limit or a quit request.
 */
#include <cmath>

#include "apps/firerig/MissionRecorder.h"
#include "apps/firerig/Runners.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/device/Device.h"

namespace fr::app {

int RunHeadless(World& world, const Options& options) {
  constexpr double kFrame = 1.0 / 60.0;
  if (!options.frames && !options.seconds) {
    Log::Error("A headless run needs --frames N or --seconds S");
    return 2;
  }
  int64_t frames = options.frames.value_or(INT64_MAX);
  // With both limits the smaller wins: 2.5 seconds make 150 frames, and 100 frames beside them cut
  // that to 100.
  if (options.seconds) frames = std::min<int64_t>(frames, std::llround(*options.seconds / kFrame));
  // The game's own quit ends the run after the frame that asked for it.
  MissionRecorder recorder(world, options.seed, Paths::StateDir() / "replays");
  for (int64_t i = 0; i < frames && !Device::quitRequested(); ++i) {
    recorder.BeforeStep(kFrame);
    world.Step(kFrame);
    recorder.AfterStep();
  }
  return 0;
}

}  // namespace fr::app
