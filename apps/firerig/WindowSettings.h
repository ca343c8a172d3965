#pragma once
// WindowSettings: applies the player's display settings to the open window whenever they change
// (window mode, resolution, vertical sync, frame cap, render scale, shadows). Flags given on the command
// line win over the saved values for the run.
#include <SDL.h>

#include <cstdint>

namespace fr {
class GlRenderer;
class RenderScale;
class Settings;
}  // namespace fr

namespace fr::app {

struct Options;

class WindowSettings {
 public:
  WindowSettings(SDL_Window* window, const Options& options) : window_(window), options_(options) {}

  // Re-applies what changed since the last call (everything on the first).
  void Apply(const Settings& settings, RenderScale& renderScale, GlRenderer& renderer);
  // The frame cap the loop keeps to: 0 for the display's rate (the game's target then paces it).
  int frameCap() const { return frameCap_; }

 private:
  SDL_Window* window_;
  const Options& options_;
  uint64_t revision_ = UINT64_MAX;
  bool first_ = true;
  int frameCap_ = 0;
  // What was applied, so a change of another setting does not undo a window the player resized.
  int mode_ = -1, width_ = 0, height_ = 0, vsync_ = -1;
};

}  // namespace fr::app
