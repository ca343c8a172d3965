/*
 * Turns SDL events into calls on one InputFeed, which carries them into the world. Handle takes
 * each event as it comes; BeginFrame then runs once per frame and brings the pointer mode, screen
 * size and pause countdown in line with the state those events left. A press meets a shown advert
 * first, then the review dialog, then the game. Escape or a pad button that closes one of the two
 * is remembered, so that its release is swallowed as well.
 */
#include "apps/firerig/EventRouter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/device/Cursor.h"
#include "engine/input/InputState.h"
#include "engine/services/AdMediation.h"
#include "engine/services/InAppReview.h"
#include "engine/services/gl/AdOverlay.h"

namespace fr::app {

int LoadGamepadMappings() {
  // Where distributions put SDL's community database; the player's own file comes last so its
  // lines win over the system's.
  const std::filesystem::path candidates[] = {
      "/usr/share/sdl2/gamecontrollerdb.txt",
      "/usr/share/gamecontrollerdb/gamecontrollerdb.txt",
      "/usr/share/games/gamecontrollerdb.txt",
      Paths::ConfigDir() / "gamecontrollerdb.txt",
  };
  // SDL counts only new mappings; a line that replaces a known one adds nothing to the total.
  int total = 0;
  for (const auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) {
      Log::Warning("Gamepad mappings " + file.string() + " could not be read: " + SDL_GetError());
      continue;
    }
    Log::Info("Gamepad mappings: " + std::to_string(added) + " from " + file.string());
    total += added;
  }
  return total;
}

// Closes the pads still open, so the router must go before SDL's controller subsystem shuts down.
EventRouter::~EventRouter() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void EventRouter::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(e.key); break;
    // For an added pad `which` is a device index, for a removed one an instance id; the two
    // numbers do not mix.
    case SDL_CONTROLLERDEVICEADDED: AddPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: RemovePad(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: Axis(e.caxis); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: Button(e.cbutton); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: MouseButton(e.button); break;
    case SDL_MOUSEMOTION:
      // SDL also sends mouse events made from touches; Finger handles those touches already, so
      // they would act twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Only motion made while looking turns the view (not a move just before the button went down).
      if (rightHeld_ || Cursor::Of(world_).locked())
        feed_.Look(glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
      // A held (relative) pointer stays where it is for the UI; only its motion is used.
      if (!SDL_GetRelativeMouseMode()) Pointer(UiSystem::kMousePointer, 0, MouseToPixels(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Finger(e.tfinger, e.type); break;
    case SDL_WINDOWEVENT: WindowEvent(e.window); break;
    default: break;
  }
}

void EventRouter::BeginFrame(double realDeltaSeconds) {
  const Cursor& cursor = Cursor::Of(world_);
  // An advert frees the pointer even while the game locks it, so that its close button can be
  // reached.
  const bool hold = !AdMediation::Of(world_).CurrentAd() && (cursor.locked() || rightHeld_);
  if (hold != (SDL_GetRelativeMouseMode() == SDL_TRUE)) SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
  if (!hold) SDL_ShowCursor(cursor.visible() ? SDL_ENABLE : SDL_DISABLE);
  UiSystem& ui = UiSystem::Of(world_);
  if (window_) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const glm::vec2 size(std::max(w, 1), std::max(h, 1));
    if (ui.screenSize() != size) feed_.ScreenSize(size);
  }
  const bool adShown = AdMediation::Of(world_).CurrentAd().has_value();
  // Only on the frame the advert comes up. Pointer drops releases from then on, so a press already
  // in the UI would otherwise stay down.
  if (adShown && !adWasShown_) feed_.CancelAllPointers();
  adWasShown_ = adShown;
  feed_.PauseUpdate(realDeltaSeconds, adShown);
}

// Scales by drawable over window size: with a 1280x720 window and a 2560x1440 drawable, (100, 50)
// becomes (200, 100). A zero window size scales by 1 instead of dividing by zero.
glm::vec2 EventRouter::MouseToPixels(int x, int y) const {
  if (!window_) return {static_cast<float>(x), static_cast<float>(y)};
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void EventRouter::MouseButton(const SDL_MouseButtonEvent& b) {
  if (b.which == SDL_TOUCH_MOUSEID) return;
  const bool down = b.type == SDL_MOUSEBUTTONDOWN;
  // A held pointer has no place on the UI, so the click is then only an input key.
  if (b.button == SDL_BUTTON_LEFT && !SDL_GetRelativeMouseMode())
    Pointer(UiSystem::kMousePointer, down ? 1 : -1, MouseToPixels(b.x, b.y));
  const char* name = b.button == SDL_BUTTON_LEFT    ? "Mouse Left"
                     : b.button == SDL_BUTTON_RIGHT ? "Mouse Right"
                     : b.button == SDL_BUTTON_MIDDLE ? "Mouse Middle"
                                                      : nullptr;
  if (b.button == SDL_BUTTON_RIGHT) rightHeld_ = down;
  if (down) PlayerActed(false);
  if (name) feed_.Key(name, down);
}

// Closes the advert, or the review dialog when no advert is shown. True means something was closed
// and the caller must swallow the press.
bool EventRouter::CloseAd() {
  AdMediation& ads = AdMediation::Of(world_);
  if (!ads.CurrentAd()) return CloseReview();
  feed_.CloseAd();
  return true;
}

bool EventRouter::CloseReview() {
  InAppReview& review = InAppReview::Of(world_);
  if (!review.dialogShown()) return false;
  feed_.CloseReview();
  return true;
}

void EventRouter::Key(const SDL_KeyboardEvent& k) {
  const bool down = k.type == SDL_KEYDOWN;
  // Key repeats are dropped, so a held key reaches the feed as one press.
  if (down && k.repeat) return;
  if (down) PlayerActed(false);
  if (down && k.keysym.sym == SDLK_F1) toggleHelp = true;
  if (down && k.keysym.sym == SDLK_F12) screenshot = true;
  // Escape takes down a shown advert; otherwise it reaches the game like any key.
  if (k.keysym.sym == SDLK_ESCAPE && down && CloseAd()) {
    escapeTaken_ = true;
    return;
  }
  if (k.keysym.sym == SDLK_ESCAPE && !down && escapeTaken_) {
    escapeTaken_ = false;
    return;
  }
  // While the review dialog is up, Enter closes it too and reaches nothing below.
  if (down && (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && CloseReview()) return;
  const char* name = SDL_GetKeyName(k.keysym.sym);
  if (name && *name) feed_.Key(name, down);
}

void EventRouter::AddPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("Could not open the gamepad: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of the same pad; closing here gives back the extra one and leaves the stored
  // handle open.
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
  feed_.Pause(InputEventKind::PadAdded);
}

void EventRouter::RemovePad(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  Log::Info("Gamepad disconnected");
  // Pulling out the pad being played with pauses; one that was never used goes quietly.
  if (usedPads_.erase(id) > 0) {
    feed_.Pause(InputEventKind::PadRemoved);
    padLastUsed_ = false;
  }
  // Whatever it held is let go, so nothing stays pressed.
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    if (const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a))) feed_.Axis(n, 0.0f);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
      feed_.Button(n, false);
}

void EventRouter::Axis(const SDL_ControllerAxisEvent& a) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a.axis));
  if (!name) return;
  // A stick pushed well off centre or a trigger pulled is the player using this pad.
  if (std::abs(static_cast<int>(a.value)) > 16000) {
    usedPads_.insert(a.which);
    PlayerActed(true);
  }
  // The lowest raw value, -32768, divides to just below -1, hence the clamp.
  feed_.Axis(name, std::clamp(static_cast<float>(a.value) / 32767.0f, -1.0f, 1.0f));
}

void EventRouter::Button(const SDL_ControllerButtonEvent& b) {
  const bool down = b.type == SDL_CONTROLLERBUTTONDOWN;
  if (down) {
    usedPads_.insert(b.which);
    PlayerActed(true);
  }
  // A closes only while the review dialog is shown; at other times it stays a game button.
  const bool closes = b.button == SDL_CONTROLLER_BUTTON_B || b.button == SDL_CONTROLLER_BUTTON_BACK ||
                      (b.button == SDL_CONTROLLER_BUTTON_A && InAppReview::Of(world_).dialogShown());
  if (down && closes && CloseAd()) {
    padButtonTaken_ = b.button;
    return;
  }
  if (!down && b.button == padButtonTaken_) {
    padButtonTaken_ = -1;
    return;
  }
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b.button));
  if (name) feed_.Button(name, down);
}

// Nothing passes from here to the UI while an advert or the review dialog is up: moves and
// releases are dropped, and only a press can close either.
void EventRouter::Pointer(int id, int phase, glm::vec2 at) {
  if (AdMediation::Of(world_).CurrentAd()) {
    if (phase == 1 && AdOverlay::CloseButtonRect(ScreenSize()).Contains(at)) CloseAd();
    return;
  }
  if (InAppReview::Of(world_).dialogShown()) {
    if (phase == 1) CloseReview();
    return;
  }
  feed_.Pointer(id, phase, at);
}

void EventRouter::Finger(const SDL_TouchFingerEvent& f, Uint32 type) {
  // Touch positions run from 0 to 1: (0.5, 0.25) on a 1920x1080 screen is (960, 270).
  const glm::vec2 at = glm::vec2(f.x, f.y) * ScreenSize();
  const auto key = std::make_pair(f.touchId, f.fingerId);
  auto it = fingers_.find(key);
  if (type == SDL_FINGERDOWN) {
    PlayerActed(false);
    if (it == fingers_.end()) {
      // The lowest pointer id no finger holds.
      int id = 0;
      // With ids 0 and 2 held the next finger gets 1; an id is free again once its finger lifts.
      auto holds = [&](int candidate) {
        for (const auto& [finger, pointer] : fingers_)
          if (pointer == candidate) return true;
        return false;
      };
      while (holds(id)) ++id;
      it = fingers_.emplace(key, id).first;
    }
    Pointer(it->second, 1, at);
    return;
  }
  // After a focus loss cleared the map, fingers still down are ignored until they touch again.
  if (it == fingers_.end()) return;
  if (type == SDL_FINGERMOTION) {
    Pointer(it->second, 0, at);
  } else {
    const int id = it->second;
    fingers_.erase(it);
    // Pointer would drop this release under an advert, so the id is cancelled to keep it from
    // staying down.
    if (AdMediation::Of(world_).CurrentAd()) feed_.CancelPointer(id);
    else Pointer(id, -1, at);
  }
}

void EventRouter::WindowEvent(const SDL_WindowEvent& w) {
  if (w.event == SDL_WINDOWEVENT_FOCUS_LOST || w.event == SDL_WINDOWEVENT_MINIMIZED) {
    // Releases may go to another window from here on, so everything held is let go now; clearing
    // rightHeld_ also lets BeginFrame free the pointer unless the game locks it.
    feed_.ClearInput();
    rightHeld_ = false;
    feed_.CancelAllPointers();
    fingers_.clear();
    feed_.Pause(InputEventKind::FocusLost);
  } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED || w.event == SDL_WINDOWEVENT_RESTORED) {
    feed_.Pause(InputEventKind::FocusGained);
  }
}

void EventRouter::PlayerActed(bool fromPad) {
  padLastUsed_ = fromPad;
  feed_.Pause(InputEventKind::PlayerActed);
}

}  // namespace fr::app
