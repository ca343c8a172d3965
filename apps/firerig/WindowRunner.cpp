// The game in an SDL2 window: OpenGL 3.3 for the world, Dear ImGui draw lists for the UI, the
// advert simulator's overlay and the controls panel; keyboard, mouse, touch and gamepads feed the
// world's InputState and UiSystem between frames.
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/firerig/Runners.h"
#include "apps/firerig/Screenshot.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/Settings.h"
#include "engine/device/Cursor.h"
#include "engine/device/Device.h"
#include "engine/input/InputState.h"
#include "engine/minimap/OffscreenIndicator.h"
#include "engine/minimap/gl/IndicatorPainter.h"
#include "engine/minimap/gl/MinimapPainter.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/UiFont.h"
#include "engine/render/gl/GlStill.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/services/AdMediation.h"
#include "engine/services/InAppReview.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/gl/AdOverlay.h"
#include "engine/services/gl/ToastOverlay.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "game/automation/Autopilot.h"

namespace fr::app {
namespace {

constexpr const char* kNoDisplayHint = "; run with --headless to play without a window";
constexpr double kHintSeconds = 6.0;

// What the controls panel lists: the action, then the keys / mouse and the gamepad.
struct ControlRow {
  const char* action;
  const char* keyboard;
  const char* gamepad;
};
constexpr ControlRow kControls[] = {
    {"On-screen buttons, joystick, sliders", "Mouse: click and drag", "Touch: tap and drag"},
    {"Drive: accelerate / brake, reverse", "W or Up / S or Down", "Right trigger / left trigger"},
    {"Drive: steer", "A D or Left Right", "Left stick"},
    {"Drive: handbrake", "Space", "B"},
    {"On foot: walk", "W A S D or arrows", "Left stick"},
    {"On foot: run", "Left Shift", "Press left stick"},
    {"On foot: look around", "Hold right mouse button and move", "Right stick"},
    {"On foot: lock / free the mouse for looking", "L", ""},
    {"Drone: fly", "W A S D or arrows", "Left stick"},
    {"Drone: up / down", "E or Space / Q or Left Ctrl", "Right trigger / left trigger"},
    {"Menus: move the focus / press / back", "Arrows / Enter / Esc", "D-pad / A / B"},
    {"Close an advert", "Esc, or click the cross", "B, or Back"},
    {"This panel", "F1", ""},
    {"Screenshot", "F12", ""},
};

// Feeds one world from SDL's events: keys, gamepads, mouse and fingers.
class EventRouter {
 public:
  EventRouter(World& world, SDL_Window* window) : world_(world), window_(window) {}
  ~EventRouter() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  }

  bool quit = false;
  bool toggleHelp = false;
  bool screenshot = false;

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: Key(e.key); break;
      case SDL_CONTROLLERDEVICEADDED: AddPad(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: RemovePad(e.cdevice.which); break;
      case SDL_CONTROLLERAXISMOTION: Axis(e.caxis); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: Button(e.cbutton); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: MouseButton(e.button); break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Only motion made while looking turns the view (not a move just before the button went down).
        if (rightHeld_ || Cursor::Of(world_).locked())
          Cursor::Of(world_).AddMotion(glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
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

  // Once per frame before the world steps: follows the window size, holds the pointer while the
  // game locks it or the right button looks around, ends a focus pause that waited for an advert
  // to finish, and drops pointers when an advert comes up.
  void BeginFrame() {
    const Cursor& cursor = Cursor::Of(world_);
    const bool hold = !AdMediation::Of(world_).CurrentAd() && (cursor.locked() || rightHeld_);
    if (hold != (SDL_GetRelativeMouseMode() == SDL_TRUE)) SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
    if (!hold) SDL_ShowCursor(cursor.visible() ? SDL_ENABLE : SDL_DISABLE);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const glm::vec2 size(std::max(w, 1), std::max(h, 1));
    UiSystem& ui = UiSystem::Of(world_);
    if (ui.screenSize() != size) ui.SetScreenSize(size);
    const bool adShown = AdMediation::Of(world_).CurrentAd().has_value();
    if (adShown && !adWasShown_) ui.CancelAllPointers();
    adWasShown_ = adShown;
    if (resumeAfterAd_ && !adShown && !pausedByFocus_) {
      resumeAfterAd_ = false;
      if (world_.appPaused()) world_.SetAppPaused(false);
    }
  }

 private:
  glm::vec2 ScreenSize() const { return UiSystem::Of(world_).screenSize(); }

  // Window coordinates to drawable pixels (they differ on high-density screens).
  glm::vec2 MouseToPixels(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
  }

  // The left button presses the UI; every button is also an input key ("Mouse Left",
  // "Mouse Right", "Mouse Middle") that the game may read, such as the right button for looking.
  void MouseButton(const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID) return;
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (b.button == SDL_BUTTON_LEFT && !SDL_GetRelativeMouseMode())
      Pointer(UiSystem::kMousePointer, down ? 1 : -1, MouseToPixels(b.x, b.y));
    const char* name = b.button == SDL_BUTTON_LEFT    ? "Mouse Left"
                       : b.button == SDL_BUTTON_RIGHT ? "Mouse Right"
                       : b.button == SDL_BUTTON_MIDDLE ? "Mouse Middle"
                                                        : nullptr;
    if (b.button == SDL_BUTTON_RIGHT) rightHeld_ = down;
    if (name) InputState::Of(world_).SetKey(name, down);
  }

  bool CloseAd() {
    AdMediation& ads = AdMediation::Of(world_);
    if (!ads.CurrentAd()) return CloseReview();
    ads.CloseShownAd();
    return true;
  }

  // The simulated store review dialog goes down on Escape, Enter, A, B or any click.
  bool CloseReview() {
    InAppReview& review = InAppReview::Of(world_);
    if (!review.dialogShown()) return false;
    review.CloseDialog();
    return true;
  }

  void Key(const SDL_KeyboardEvent& k) {
    const bool down = k.type == SDL_KEYDOWN;
    if (down && k.repeat) return;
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
    if (name && *name) InputState::Of(world_).SetKey(name, down);
  }

  void AddPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
      Log::Warning(std::string("Could not open the gamepad: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
      SDL_GameControllerClose(pad);
      return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
  }

  void RemovePad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    Log::Info("Gamepad disconnected");
    // Whatever it held is let go, so nothing stays pressed.
    InputState& input = InputState::Of(world_);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
      if (const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a))) input.SetAxis(n, 0.0f);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
        input.SetButton(n, false);
  }

  void Axis(const SDL_ControllerAxisEvent& a) {
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a.axis));
    if (!name) return;
    InputState::Of(world_).SetAxis(name, std::clamp(static_cast<float>(a.value) / 32767.0f, -1.0f, 1.0f));
  }

  void Button(const SDL_ControllerButtonEvent& b) {
    const bool down = b.type == SDL_CONTROLLERBUTTONDOWN;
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
    if (name) InputState::Of(world_).SetButton(name, down);
  }

  // phase: 1 down, 0 move, -1 up. While an advert is shown pointers work its close button only.
  void Pointer(int id, int phase, glm::vec2 at) {
    UiSystem& ui = UiSystem::Of(world_);
    if (AdMediation::Of(world_).CurrentAd()) {
      if (phase == 1 && AdOverlay::CloseButtonRect(ScreenSize()).Contains(at)) CloseAd();
      return;
    }
    if (InAppReview::Of(world_).dialogShown()) {
      if (phase == 1) CloseReview();
      return;
    }
    if (phase == 1) ui.PointerDown(id, at);
    else if (phase == 0) ui.PointerMove(id, at);
    else ui.PointerUp(id, at);
  }

  void Finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    const glm::vec2 at = glm::vec2(f.x, f.y) * ScreenSize();
    const auto key = std::make_pair(f.touchId, f.fingerId);
    auto it = fingers_.find(key);
    if (type == SDL_FINGERDOWN) {
      if (it == fingers_.end()) {
        // The lowest pointer id no finger holds.
        int id = 0;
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
    if (it == fingers_.end()) return;
    if (type == SDL_FINGERMOTION) {
      Pointer(it->second, 0, at);
    } else {
      const int id = it->second;
      fingers_.erase(it);
      if (AdMediation::Of(world_).CurrentAd()) UiSystem::Of(world_).CancelPointer(id);
      else Pointer(id, -1, at);
    }
  }

  void WindowEvent(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST || w.event == SDL_WINDOWEVENT_MINIMIZED) {
      InputState::Of(world_).Clear();
      rightHeld_ = false;
      UiSystem::Of(world_).CancelAllPointers();
      fingers_.clear();
      if (!world_.appPaused()) {
        world_.SetAppPaused(true);
        pausedByFocus_ = true;
      }
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED || w.event == SDL_WINDOWEVENT_RESTORED) {
      if (!pausedByFocus_) return;
      pausedByFocus_ = false;
      // An advert that came up meanwhile keeps the game paused until it is closed.
      if (AdMediation::Of(world_).CurrentAd()) resumeAfterAd_ = true;
      else if (world_.appPaused()) world_.SetAppPaused(false);
    }
  }

  World& world_;
  SDL_Window* window_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  bool pausedByFocus_ = false;
  bool resumeAfterAd_ = false;
  bool adWasShown_ = false;
  bool escapeTaken_ = false;
  int padButtonTaken_ = -1;
  bool rightHeld_ = false;
};

// The controls panel in the middle of the screen: a title and one row per control, in three
// columns sized to their longest text.
void DrawControlsPanel(ImDrawList& list, ImFont* font, ImVec2 screen) {
  const float size = std::clamp(screen.y / 40.0f, 13.0f, 22.0f), pad = size, gap = size * 1.5f, row = size * 1.45f;
  const char* headers[3] = {"Action", "Keyboard and mouse", "Gamepad and touch"};
  float widths[3] = {0, 0, 0};
  auto width = [&](const char* text) { return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text).x; };
  for (int c = 0; c < 3; ++c) widths[c] = width(headers[c]);
  for (const ControlRow& r : kControls) {
    widths[0] = std::max(widths[0], width(r.action));
    widths[1] = std::max(widths[1], width(r.keyboard));
    widths[2] = std::max(widths[2], width(r.gamepad));
  }
  const float panelW = widths[0] + widths[1] + widths[2] + 2 * gap + 2 * pad;
  const float panelH = pad * 2 + row * (static_cast<float>(std::size(kControls)) + 2.5f);
  const ImVec2 a((screen.x - panelW) * 0.5f, (screen.y - panelH) * 0.5f), b(a.x + panelW, a.y + panelH);
  list.AddRectFilled(a, b, IM_COL32(16, 20, 28, 235), size * 0.5f);
  list.AddRect(a, b, IM_COL32(230, 120, 40, 255), size * 0.5f, 0, 2.0f);
  float y = a.y + pad;
  list.AddText(font, size * 1.2f, ImVec2(a.x + pad, y), IM_COL32(255, 170, 80, 255), "Controls");
  list.AddText(font, size * 0.8f, ImVec2(b.x - pad - font->CalcTextSizeA(size * 0.8f, FLT_MAX, 0.0f, "F1 closes").x, y),
               IM_COL32(180, 180, 190, 255), "F1 closes");
  y += row * 1.5f;
  const float x[3] = {a.x + pad, a.x + pad + widths[0] + gap, a.x + pad + widths[0] + widths[1] + 2 * gap};
  for (int c = 0; c < 3; ++c) list.AddText(font, size, ImVec2(x[c], y), IM_COL32(150, 200, 255, 255), headers[c]);
  y += row;
  int index = 0;
  for (const ControlRow& r : kControls) {
    if (index++ % 2 == 0)
      list.AddRectFilled(ImVec2(a.x + pad * 0.5f, y - row * 0.15f), ImVec2(b.x - pad * 0.5f, y + row * 0.85f),
                         IM_COL32(255, 255, 255, 14));
    list.AddText(font, size, ImVec2(x[0], y), IM_COL32(240, 240, 240, 255), r.action);
    list.AddText(font, size, ImVec2(x[1], y), IM_COL32(240, 240, 240, 255), r.keyboard);
    list.AddText(font, size, ImVec2(x[2], y), IM_COL32(240, 240, 240, 255), r.gamepad);
    y += row;
  }
}

// A frame around the button the keyboard or gamepad has focused.
void DrawFocus(World& world, ImDrawList& list, float pointsPerPixel) {
  UiFocus* focus = UiFocus::Find(world);
  GameObject* focused = focus ? focus->focused() : nullptr;
  if (!focused) return;
  const UiRect r = UiSystem::Of(world).ScreenRect(*focused);
  const float grow = 4.0f;
  const ImVec2 a((r.min.x - grow) * pointsPerPixel, (r.min.y - grow) * pointsPerPixel);
  const ImVec2 b((r.max.x + grow) * pointsPerPixel, (r.max.y + grow) * pointsPerPixel);
  list.AddRect(a, b, IM_COL32(255, 210, 60, 255), 6.0f, 0, 4.0f);
}

// The simulated store review dialog in the middle of the screen.
void DrawReviewDialog(ImDrawList& list, ImFont* font, ImVec2 screen) {
  const float size = std::clamp(screen.y / 34.0f, 14.0f, 26.0f);
  const char* lines[] = {"Rate FireRig", "Your stars would go to the store here.", "Thank you for playing!",
                         "Click, Esc, Enter, A or B closes"};
  const ImVec2 box(size * 22.0f, size * 8.5f);
  const ImVec2 a((screen.x - box.x) * 0.5f, (screen.y - box.y) * 0.5f), b(a.x + box.x, a.y + box.y);
  list.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(0, 0, 0, 120));
  list.AddRectFilled(a, b, IM_COL32(245, 245, 250, 255), size * 0.6f);
  float y = a.y + size;
  for (int i = 0; i < 4; ++i) {
    const float s = i == 0 ? size * 1.3f : size;
    const float w = font->CalcTextSizeA(s, FLT_MAX, 0.0f, lines[i]).x;
    list.AddText(font, s, ImVec2(a.x + (box.x - w) * 0.5f, y), i == 3 ? IM_COL32(90, 90, 110, 255) : IM_COL32(20, 20, 30, 255),
                 lines[i]);
    y += s * 1.7f;
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

int RunWindow(World& world, const Options& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No display to open a window on (") + SDL_GetError() + ")" + kNoDisplayHint);
    return 1;
  }
  // SDL falls back to its invisible drivers when there is no display; only take them on request.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
      !(requested && std::string(requested).find(driver) != std::string::npos)) {
    Log::Error("No display to open a window on (only SDL's " + std::string(driver) + " video driver is available)" +
               kNoDisplayHint);
    SDL_Quit();
    return 1;
  }
  GlWindow glWindow;
  GlWindow::Config config;
  config.width = options.width;
  config.height = options.height;
  config.fullscreen = options.fullscreen;
  config.vsync = options.vsync;
  std::string openError;
  if (!glWindow.Open(config, openError)) {
    Log::Error(openError + kNoDisplayHint);
    SDL_Quit();
    return 1;
  }
  SDL_Window* window = glWindow.window();
  SDL_GLContext gl = glWindow.context();
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0) Device::SetRefreshRate(mode.refresh_rate);

  int exitCode = 0;
  {
    GlRenderer renderer;
    GlStill still;
    std::string error;
    if (!renderer.Init(error) || !still.Init(error)) {
      Log::Error("The OpenGL renderer cannot start: " + error + kNoDisplayHint);
      glWindow.Close();
      SDL_Quit();
      return 1;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImFont* font = LoadUiFont();
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    // A bounded run (--frames, --seconds: tests, measurements) makes clips on first use instead.
    if (!options.frames && !options.seconds) ClipLibrary::Of(world).PreloadAsync();
    if (!SdlAudioDevice::OpenOn(AudioMixer::Of(world))) Log::Warning("Playing without sound");
    AdMediation& ads = AdMediation::Of(world);
    ads.SetAutoClose(false);  // the player closes adverts with the close button or Escape
    InAppReview::Of(world).SetShowsDialog(true);
    // Due notifications go to the desktop when it has a notification service and the player did
    // not turn that off; otherwise they show as toasts in the window.
    LocalNotifications::Of(world).UseDesktop(ServiceSettings::Bool(Settings::Of(world), "notifications.desktop", true) &&
                                             DesktopNotifier::Reachable());

    EventRouter router(world, window);
    MinimapPainter minimapPainter;
    std::unique_ptr<game::Autopilot> pilot;
    if (options.watchAutoplay) pilot = std::make_unique<game::Autopilot>(world);
    bool showHelp = false;
    const int64_t frameLimit = options.frames.value_or(INT64_MAX);
    const double secondsLimit = options.seconds.value_or(INFINITY);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::vector<double> drawTimes;
    // The scene's render scale: the "render.scale" setting, or automatic against the frame's budget.
    RenderScale renderScale = RenderScale::FromSettings(Settings::Of(world), 1000.0 / Device::RefreshRate());
    if (renderScale.automatic()) {
      Log::Info("Render scale: automatic");
    } else {
      char line[64];
      std::snprintf(line, sizeof(line), "Render scale: %.2f", renderScale.scale());
      Log::Info(line);
    }
    int64_t frame = 0;
    for (bool lastFrame = frameLimit <= 0; !lastFrame; ++frame) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        router.Handle(e);
      }
      if (router.toggleHelp) showHelp = !showHelp;
      router.toggleHelp = false;
      router.BeginFrame();

      Uint64 now = SDL_GetPerformanceCounter();
      double dt = static_cast<double>(now - last) / freq;
      // The game's target frame rate (the display's refresh rate) paces the window unless the
      // command line set a cap.
      const int cap = !options.frameCapGiven && Device::TargetFrameRate() > 0 ? Device::TargetFrameRate() : options.frameCap;
      const double minFrame = cap > 0 ? 1.0 / cap : 0.0;
      if (dt < minFrame) {
        SDL_Delay(static_cast<Uint32>((minFrame - dt) * 1000.0));
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - last) / freq;
      }
      last = now;
      const double budgetMs = 1000.0 / (cap > 0 ? cap : Device::RefreshRate());
      if (budgetMs != renderScale.budgetMs()) renderScale.SetBudget(budgetMs);
      // The off-screen markers are laid out on the window's pixels.
      if (OffscreenIndicator* overlay = OffscreenIndicator::Instance(); overlay && &overlay->world() == &world)
        overlay->screenSize = UiSystem::Of(world).screenSize();
      // The autopilot plays in frames of 1/60 s whatever the window's pace, so a watched run shows
      // the same game on any machine.
      if (pilot) pilot->Frame(1.0 / 60.0);
      else world.Step(dt);
      // The game's own quit (a menu's QUIT button) ends the run after this frame, like closing the window.
      lastFrame = router.quit || Device::quitRequested() || frame + 1 >= frameLimit ||
                  world.time().realtimeSinceStartup >= secondsLimit;

      const Uint64 drawStart = SDL_GetPerformanceCounter();
      int w = 0, h = 0, ww = 0, wh = 0;
      SDL_GL_GetDrawableSize(window, &w, &h);
      SDL_GetWindowSize(window, &ww, &wh);
      const float pointsPerPixel = w > 0 ? static_cast<float>(ww) / static_cast<float>(w) : 1.0f;
      renderer.SetScale(renderScale.scale());
      still.RenderFrame(renderer, RenderScene::Collect(world), w, h);

      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      ImGui::NewFrame();
      if (OffscreenIndicator* overlay = OffscreenIndicator::Instance(); overlay && &overlay->world() == &world)
        IndicatorPainter::Paint(*overlay, *ImGui::GetBackgroundDrawList(), font, static_cast<float>(h), pointsPerPixel);
      UiPainter painter(font, pointsPerPixel);
      painter.SetItemOverlay(minimapPainter.Overlay(world, font, pointsPerPixel));
      painter.Paint(UiSystem::Of(world), *ImGui::GetBackgroundDrawList());
      DrawFocus(world, *ImGui::GetBackgroundDrawList(), pointsPerPixel);
      if (InAppReview::Of(world).dialogShown())
        DrawReviewDialog(*ImGui::GetForegroundDrawList(), font, ImGui::GetIO().DisplaySize);
      if (showHelp) DrawControlsPanel(*ImGui::GetForegroundDrawList(), font, ImGui::GetIO().DisplaySize);
      else if (world.time().realtimeSinceStartup < kHintSeconds)
        ImGui::GetForegroundDrawList()->AddText(font, 16.0f, ImVec2(10.0f, static_cast<float>(wh) - 26.0f),
                                                IM_COL32(255, 255, 255, 200), "F1  Controls");
      AdOverlay::Paint(ads.CurrentAd(), ads.VisibleBanners(), *ImGui::GetForegroundDrawList(), font,
                       glm::vec2(static_cast<float>(w), static_cast<float>(h)), pointsPerPixel);
      ToastOverlay::Paint(LocalNotifications::Of(world).toasts(), *ImGui::GetForegroundDrawList(), font,
                          glm::vec2(static_cast<float>(w), static_cast<float>(h)), pointsPerPixel);
      ImGui::Render();
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

      if (router.screenshot) {
        router.screenshot = false;
        const auto file = Screenshot::NextPath(Paths::StateDir() / "screenshots", std::chrono::system_clock::now());
        if (Screenshot::SaveFramebuffer(file, w, h, error)) Log::Info("Screenshot saved to " + file.string());
        else Log::Error("Screenshot not saved: " + error);
      }
      if (lastFrame && !options.screenshotAtExit.empty()) {
        if (Screenshot::SaveFramebuffer(options.screenshotAtExit, w, h, error)) {
          Log::Info("Screenshot saved to " + options.screenshotAtExit);
        } else {
          Log::Error("Screenshot not saved: " + error);
          exitCode = 1;
        }
      }
      if (renderScale.automatic()) {
        // The frame's own work, without the wait for the display that the swap may add.
        glFinish();
        renderScale.AddFrame(static_cast<double>(SDL_GetPerformanceCounter() - now) / freq * 1000.0);
      }
      SDL_GL_SwapWindow(window);
      drawTimes.push_back(static_cast<double>(SDL_GetPerformanceCounter() - drawStart) / freq * 1000.0);
    }
    if (frame == 0 && !options.screenshotAtExit.empty()) {
      Log::Error("Screenshot not saved: no frame was drawn");
      exitCode = 1;
    }
    char summary[160];
    std::snprintf(summary, sizeof(summary),
                  "Window closed after %lld frames; median draw time %.2f ms; render scale at the end %.2f",
                  static_cast<long long>(frame), Median(drawTimes), renderScale.scale());
    Log::Info(summary);

    minimapPainter.Release();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    renderer.Shutdown();
  }
  glWindow.Close();
  SDL_Quit();
  return exitCode;
}

}  // namespace fr::app
