/*
 * Opens an SDL window with its OpenGL context and closes both again. Open first closes what was
 * open, so it can be called again to change the configuration, and a failure at either step leaves
 * both handles null.
 */
#include "engine/render/gl/GlWindow.h"

#include "engine/core/SanitizerBuild.h"

namespace fr {

bool GlWindow::Open(const Config& config, std::string& error) {
  Close();
  // SDL reads these attributes while it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_) {
    error = std::string("Could not open the window (") + SDL_GetError() + ")";
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // The error text is taken before Close, whose SDL calls could replace it.
    error = std::string("Could not create an OpenGL 3.3 context (") + SDL_GetError() + ")";
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  return true;
}

void GlWindow::Close() {
  if (context_) SanitizerBuild::KeepLoadedLibrariesMapped();  // before the GL driver is unloaded
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void GlWindow::DrawableSize(int& width, int& height) const {
  // Without a window the size stays 0 × 0.
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace fr
