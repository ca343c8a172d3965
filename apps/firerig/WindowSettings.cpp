/*
 * Compares the saved display settings with what was last applied and changes only what differs.
 * Apply can be called on each frame: the settings' revision number makes it return at once unless
 * something was saved. Shadows go to the renderer, window mode and vertical sync to SDL and the
 * scale to the shared RenderScale, while the frame cap is only stored for the loop to read.
 */
#include "apps/firerig/WindowSettings.h"

#include <cstdio>
#include <string>

#include "apps/firerig/Options.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/render/RenderScale.h"
#include "engine/render/gl/GlRenderer.h"

namespace fr::app {
namespace {

// An unknown name counts as windowed.
int ModeIndex(const std::string& mode) { return mode == "borderless" ? 1 : mode == "fullscreen" ? 2 : 0; }

// A rejected text such as "300x200" may already have overwritten `w` and `h`, so the caller must
// set both again on false.
bool ParseResolution(const std::string& text, int& w, int& h) {
  return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w >= 320 && h >= 240 && w <= 16384 && h <= 16384;
}

}  // namespace

void WindowSettings::Apply(const Settings& settings, RenderScale& renderScale, GlRenderer& renderer) {
  if (settings.revision() == revision_) return;
  revision_ = settings.revision();
  const bool first = first_;
  first_ = false;

  const std::string shadows = settings.GetString("render.shadows", "high");
  renderer.SetShadowQuality(shadows == "off"   ? GlRenderer::ShadowQuality::Off
                            : shadows == "low" ? GlRenderer::ShadowQuality::Low
                                               : GlRenderer::ShadowQuality::High);
  const int cap = settings.GetInt("window.frame_cap", 0);
  frameCap_ = cap > 0 ? cap : 0;

  if (!(first && options_.windowGiven)) {
    const int mode = ModeIndex(settings.GetString("window.mode", "windowed"));
    int w = 0, h = 0;
    if (!ParseResolution(settings.GetString("window.resolution", "1280x720"), w, h)) w = 1280, h = 720;
    if (mode != mode_ || w != width_ || h != height_) {
      if (mode == 2) {
        // Exclusive fullscreen at the display mode closest to the chosen resolution.
        SDL_DisplayMode want{0, w, h, 0, nullptr}, got;
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window_), &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
      } else if (mode == 1) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else {
        SDL_SetWindowFullscreen(window_, 0);
        // Leaving either fullscreen mode sets the size even when the saved one is unchanged.
        if (w != width_ || h != height_ || mode_ != 0) SDL_SetWindowSize(window_, w, h);
      }
      if (!first || mode != 0 || w != 1280 || h != 720) {
        char line[96];
        std::snprintf(line, sizeof(line), "Window: %s, %d x %d", mode == 2 ? "fullscreen" : mode == 1 ? "borderless" : "windowed",
                      w, h);
        Log::Info(line);
      }
      mode_ = mode, width_ = w, height_ = h;
    }
  }
  if (!(first && options_.vsyncGiven)) {
    const int vsync = settings.GetBool("window.vsync", true) ? 1 : 0;
    // Only a failure to switch it on is reported. The value is remembered either way, so a refused
    // request is not repeated at each change of settings.
    if (vsync != vsync_ && SDL_GL_SetSwapInterval(vsync) != 0 && vsync)
      Log::Warning(std::string("Vertical sync is not available: ") + SDL_GetError());
    vsync_ = vsync;
  }
  // The first call leaves the scale alone, as the window loop built it from these settings
  // already.
  if (!first) {
    const RenderScale fromSettings = RenderScale::FromSettings(settings, renderScale.budgetMs());
    if (fromSettings.automatic() && !renderScale.automatic()) renderScale.SetAutomatic();
    if (!fromSettings.automatic()) renderScale.SetFixed(fromSettings.scale());
  }
}

}  // namespace fr::app
