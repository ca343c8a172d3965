#pragma once
// The two ways the game loop runs: headless on virtual time, or in an SDL2 window on real time.
#include "apps/firerig/Options.h"

namespace fr {
class World;
}

namespace fr::app {

// Steps 1/60 s frames as fast as the CPU allows until --frames / --seconds is reached.
int RunHeadless(World& world, const Options& options);
// Opens the window and steps real-time frames until it is closed (or --frames / --seconds).
int RunWindow(World& world, const Options& options);

}  // namespace fr::app
