#pragma once
// The two ways the game loop runs: headless on virtual time, or in an SDL2 window on real time.
#include "apps/firerig/Options.h"

namespace fr {
class World;
}

namespace fr::app {

class ReplayPlayer;

// Steps 1/60 s frames as fast as the CPU allows until --frames / --seconds is reached; missions
// played are recorded to the state folder's replays/.
int RunHeadless(World& world, const Options& options);
// Opens the window and steps real-time frames until it is closed (or --frames / --seconds).
// Missions played are recorded to the state folder's replays/. With `replay` the window shows the
// recording's frames instead and ends after the last one; the player's input then only reaches
// the window (quit, controls panel, screenshots).
int RunWindow(World& world, const Options& options, ReplayPlayer* replay = nullptr);

}  // namespace fr::app
