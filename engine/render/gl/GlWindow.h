#pragma once
// An SDL window with a current OpenGL 3.3 core context (double-buffered, 24-bit depth). SDL's
// video subsystem must be up; Open leaves the window closed and says why when it fails.
#include <string>

#include <SDL.h>

namespace fr {

class GlWindow {
 public:
  struct Config {
    const char* title = "FireRig";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
  };

  GlWindow() = default;
  ~GlWindow() { Close(); }
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Opens the window and makes its context current; false, with the reason in `error`.
  bool Open(const Config& config, std::string& error);
  void Close();

  SDL_Window* window() const { return window_; }
  SDL_GLContext context() const { return context_; }
  // The size in pixels of what OpenGL draws into (larger than the window on high-density screens).
  void DrawableSize(int& width, int& height) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace fr
