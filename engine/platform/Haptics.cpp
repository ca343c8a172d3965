/*
 * Tries the attached controllers in index order and stops at the first one that accepts the
 * rumble; failing that, it writes a log line.
 */
#include "engine/platform/Haptics.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace fr {

void Haptics::Vibrate(int durationMs) {
  if (durationMs <= 0) return;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      // Yields a pad only if it has already been opened.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
      if (pad && SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(durationMs)) == 0) return;
    }
  }
  Log::Info("Haptics: vibrate " + std::to_string(durationMs) + " ms");
}

}  // namespace fr
