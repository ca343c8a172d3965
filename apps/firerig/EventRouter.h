#pragma once
// EventRouter: feeds one world from SDL's events — keys, gamepads (opened as they are plugged in),
// mouse and fingers — and pauses play when the window loses focus or the gamepad in use is pulled.
#include <SDL.h>

#include <map>
#include <set>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "apps/firerig/InputFeed.h"
#include "engine/ui/UiSystem.h"

namespace fr::app {

// Adds the gamepad mappings of SDL's controller-database format from the system's copy (where one
// is installed) and from gamecontrollerdb.txt beside settings.json; a file that cannot be read is
// reported and skipped. Returns the number of mappings added.
int LoadGamepadMappings();

class EventRouter {
 public:
  // `window` may be null (tests feed events without one): the screen size then stays as set.
  EventRouter(World& world, SDL_Window* window) : world_(world), window_(window), feed_(world) {}
  ~EventRouter();
  EventRouter(const EventRouter&) = delete;
  EventRouter& operator=(const EventRouter&) = delete;

  bool quit = false;
  bool toggleHelp = false;
  bool screenshot = false;

  void Handle(const SDL_Event& e);

  // Once per frame before the world steps: follows the window size, holds the pointer while the
  // game locks it or the right button looks around, runs the countdown out of a focus or gamepad
  // pause (held while an advert is shown), and drops pointers when an advert comes up.
  void BeginFrame(double realDeltaSeconds);

  // The pause made for focus loss or a pulled gamepad, for the window to draw its notice.
  const PlayPause& pause() const { return feed_.pause(); }
  // Every change the router makes to the world goes through this feed (a recorder may listen).
  InputFeed& feed() { return feed_; }
  // True when the last input came from a gamepad (prompts show pad buttons), false for keys,
  // mouse and touch.
  bool padLastUsed() const { return padLastUsed_; }
  // Gamepads open now.
  size_t padCount() const { return pads_.size(); }

 private:
  glm::vec2 ScreenSize() const { return UiSystem::Of(world_).screenSize(); }

  // Window coordinates to drawable pixels (they differ on high-density screens).
  glm::vec2 MouseToPixels(int x, int y) const;

  // The left button presses the UI; every button is also an input key ("Mouse Left",
  // "Mouse Right", "Mouse Middle") that the game may read, such as the right button for looking.
  void MouseButton(const SDL_MouseButtonEvent& b);

  bool CloseAd();

  // The simulated store review dialog goes down on Escape, Enter, A, B or any click.
  bool CloseReview();

  void Key(const SDL_KeyboardEvent& k);

  void AddPad(int deviceIndex);

  void RemovePad(SDL_JoystickID id);

  void Axis(const SDL_ControllerAxisEvent& a);

  void Button(const SDL_ControllerButtonEvent& b);

  // phase: 1 down, 0 move, -1 up. While an advert is shown pointers work its close button only.
  void Pointer(int id, int phase, glm::vec2 at);

  void Finger(const SDL_TouchFingerEvent& f, Uint32 type);

  void WindowEvent(const SDL_WindowEvent& w);
  // Any key, button, click or touch going down: the player is here.
  void PlayerActed(bool fromPad);

  World& world_;
  SDL_Window* window_;
  InputFeed feed_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::set<SDL_JoystickID> usedPads_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  bool padLastUsed_ = false;
  bool adWasShown_ = false;
  bool escapeTaken_ = false;
  int padButtonTaken_ = -1;
  bool rightHeld_ = false;
};


}  // namespace fr::app
