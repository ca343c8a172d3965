#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "apps/firerig/Runners.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr::app {

int RunWindow(World& world, const Options& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("FireRig", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, flags);
  if (!window) {
    Log::Error(std::string("Could not open the window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) {
    Log::Error(std::string("Could not create an OpenGL 3.3 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  fr::ClipLibrary::Shared().PreloadAsync();
  if (!fr::AudioMixer::Of(world).OpenSdlDevice()) fr::Log::Warning("Playing without sound");

  const int64_t frameLimit = options.frames.value_or(INT64_MAX);
  const double secondsLimit = options.seconds.value_or(INFINITY);
  const double minFrame = options.frameCap > 0 ? 1.0 / options.frameCap : 0.0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  for (int64_t frame = 0; running && frame < frameLimit && world.time().realtimeSinceStartup < secondsLimit; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          world.SetAppPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
          if (world.appPaused()) world.SetAppPaused(false);
      }
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / freq;
    if (dt < minFrame) {
      SDL_Delay(static_cast<Uint32>((minFrame - dt) * 1000.0));
      now = SDL_GetPerformanceCounter();
      dt = static_cast<double>(now - last) / freq;
    }
    last = now;
    world.Step(dt);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.09f, 0.11f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace fr::app
