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

#include "apps/firerig/EventRouter.h"
#include "apps/firerig/MissionRecorder.h"
#include "apps/firerig/ReplayPlayer.h"
#include "apps/firerig/Runners.h"
#include "apps/firerig/Screenshot.h"
#include "apps/firerig/WindowSettings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/Settings.h"
#include "engine/device/Cursor.h"
#include "engine/device/Device.h"
#include "engine/input/InputBindings.h"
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
#include "game/frontend/ControlsHelp.h"

namespace fr::app {
namespace {

// Ends each start-up error that means no window can be had, so the player learns of the mode that
// needs none.
constexpr const char* kNoDisplayHint = "; run with --headless to play without a window";
// Counted on the world's realtimeSinceStartup: the first hint shows until that clock reads 6, a
// later one until 6 seconds after the input device changed.
constexpr double kHintSeconds = 6.0;
constexpr const char* kKeyHint = "F1  Controls";
constexpr const char* kPadHint = "Gamepad: left stick steers, triggers drive, D-pad and A work the buttons, B goes back";

// Over a focus or gamepad pause: the notice of a pulled gamepad, then the big count back into play.
void DrawPauseNotice(ImDrawList& list, ImFont* font, ImVec2 screen, const PlayPause& pause) {
  // The gamepad notice wins over the count: its branch returns early, so the two are not drawn
  // over each other.
  const ImVec2 mid(screen.x * 0.5f, screen.y * 0.5f);
  if (pause.padNotice()) {
    // Text size follows the screen height within limits: 720 gives 24, anything up to 480 gives 16
    // and anything from 900 gives 30.
    const float size = std::clamp(screen.y / 30.0f, 16.0f, 30.0f);
    const ImVec2 title = font->CalcTextSizeA(size * 1.2f, FLT_MAX, 0.0f, PlayPause::kPadNoticeTitle);
    const ImVec2 body = font->CalcTextSizeA(size, FLT_MAX, 0.0f, PlayPause::kPadNoticeBody);
    // The 2.5 sizes of height are one above the title, a half between the two texts and one below
    // the body, which matches the offsets used when the texts are drawn.
    const float w = std::max(title.x, body.x) + size * 2.0f, h = title.y + body.y + size * 2.5f;
    const ImVec2 a(mid.x - w * 0.5f, mid.y - h * 0.5f), b(mid.x + w * 0.5f, mid.y + h * 0.5f);
    list.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(0, 0, 0, 120));
    list.AddRectFilled(a, b, IM_COL32(16, 20, 28, 240), size * 0.5f);
    list.AddRect(a, b, IM_COL32(230, 120, 40, 255), size * 0.5f, 0, 2.0f);
    list.AddText(font, size * 1.2f, ImVec2(mid.x - title.x * 0.5f, a.y + size), IM_COL32(255, 170, 80, 255),
                 PlayPause::kPadNoticeTitle);
    list.AddText(font, size, ImVec2(mid.x - body.x * 0.5f, a.y + size * 1.5f + title.y), IM_COL32(240, 240, 240, 255),
                 PlayPause::kPadNoticeBody);
    return;
  }
  // With no count running nothing is drawn, so ordinary play is not dimmed.
  if (pause.countdown() <= 0) return;
  const std::string digit = std::to_string(pause.countdown());
  const float size = std::clamp(screen.y / 5.0f, 60.0f, 220.0f);
  const ImVec2 t = font->CalcTextSizeA(size, FLT_MAX, 0.0f, digit.c_str());
  list.AddRectFilled(ImVec2(0, 0), screen, IM_COL32(0, 0, 0, 90));
  // The digit is drawn twice, first dark and 4 points down and right, then bright on top, so it
  // stays readable over a light scene.
  list.AddText(font, size, ImVec2(mid.x - t.x * 0.5f + 4.0f, mid.y - t.y * 0.5f + 4.0f), IM_COL32(0, 0, 0, 160),
               digit.c_str());
  list.AddText(font, size, ImVec2(mid.x - t.x * 0.5f, mid.y - t.y * 0.5f), IM_COL32(255, 200, 60, 255), digit.c_str());
}

// The controls panel in the middle of the screen: a title and one row per control, in three
// columns sized to their longest text.
// At the player's UI scale, made smaller again where the panel would not fit the screen.
void DrawControlsPanel(ImDrawList& list, ImFont* font, ImVec2 screen, const std::vector<game::ControlsHelpRow>& rows,
                       float uiScale) {
  const char* headers[3] = {"Action", "Keyboard and mouse", "Gamepad and touch"};
  float size = std::clamp(screen.y / 40.0f, 13.0f, 22.0f) * uiScale;
  float widths[3] = {0, 0, 0};
  float panelW = 0.0f, panelH = 0.0f;
  // The first pass measures at the preferred size. If the panel is too big, the size is multiplied
  // by the fit and the second pass measures the text again, so the columns match the smaller font.
  // For example, a panel 1600 wide on a 1280 screen gives 1228.8 / 1600 = 0.768, which takes size
  // 18 down to about 13.8.
  for (int pass = 0; pass < 2; ++pass) {
    const float pad = size, gap = size * 1.5f, row = size * 1.45f;
    auto width = [&](const std::string& text) { return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x; };
    for (int c = 0; c < 3; ++c) widths[c] = width(headers[c]);
    for (const game::ControlsHelpRow& r : rows) {
      widths[0] = std::max(widths[0], width(r.action));
      widths[1] = std::max(widths[1], width(r.keyboard));
      widths[2] = std::max(widths[2], width(r.gamepad));
    }
    panelW = widths[0] + widths[1] + widths[2] + 2 * gap + 2 * pad;
    // The extra 2.5 rows are 1.5 for the title and 1 for the column headers, the same steps y
    // takes below. Ten rows at size 20 need 40 + 29 * 12.5 = 402.5.
    panelH = pad * 2 + row * (static_cast<float>(rows.size()) + 2.5f);
    // Taking 96% of the screen keeps a margin of at least 2% on each side; the tighter of the two
    // directions decides.
    const float fit = std::min(screen.x * 0.96f / panelW, screen.y * 0.96f / panelH);
    if (fit >= 1.0f) break;
    size *= fit;
  }
  // Worked out again because the loop may have changed the size after its own copies were
  // computed.
  const float pad = size, gap = size * 1.5f, row = size * 1.45f;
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
  for (const game::ControlsHelpRow& r : rows) {
    // Shades every second row, starting with the first. The band runs from 0.15 of a row above the
    // text to 0.85 below its top, exactly one row high, so it does not reach into its neighbours.
    if (index++ % 2 == 0)
      list.AddRectFilled(ImVec2(a.x + pad * 0.5f, y - row * 0.15f), ImVec2(b.x - pad * 0.5f, y + row * 0.85f),
                         IM_COL32(255, 255, 255, 14));
    list.AddText(font, size, ImVec2(x[0], y), IM_COL32(240, 240, 240, 255), r.action.c_str());
    list.AddText(font, size, ImVec2(x[1], y), IM_COL32(240, 240, 240, 255), r.keyboard.c_str());
    list.AddText(font, size, ImVec2(x[2], y), IM_COL32(240, 240, 240, 255), r.gamepad.c_str());
    y += row;
  }
}

// A frame around the button the keyboard or gamepad has focused.
void DrawFocus(World& world, ImDrawList& list, float pointsPerPixel) {
  // A world may have no UiFocus, or one with nothing focused; in both cases no frame is drawn.
  UiFocus* focus = UiFocus::Find(world);
  GameObject* focused = focus ? focus->focused() : nullptr;
  if (!focused) return;
  const UiRect r = UiSystem::Of(world).ScreenRect(*focused);
  const float grow = 4.0f;
  // The rectangle is in drawable pixels and ImGui draws in window points, so it is grown by 4
  // pixels first and converted afterwards. With two pixels to a point the margin becomes 2 points.
  const ImVec2 a((r.min.x - grow) * pointsPerPixel, (r.min.y - grow) * pointsPerPixel);
  const ImVec2 b((r.max.x + grow) * pointsPerPixel, (r.max.y + grow) * pointsPerPixel);
  list.AddRect(a, b, IM_COL32(255, 210, 60, 255), 6.0f, 0, 4.0f);
}

// The simulated store review dialog in the middle of the screen.
void DrawReviewDialog(ImDrawList& list, ImFont* font, ImVec2 screen) {
  const float size = std::clamp(screen.y / 34.0f, 14.0f, 26.0f);
  const char* lines[] = {"Rate FireRig", "Your stars would go to the store here.", "Thank you for playing!",
                         "Click, Esc, Enter, A or B closes"};
  // The box is sized in units of the text, with no measuring, so the fixed lines must fit it. The
  // steps below put the last line at 1 + 2.21 + 1.7 + 1.7 = 6.61 sizes, which leaves room for it
  // within 8.5; a further line would need a taller box.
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

// Takes its own copy because sorting reorders the values. An even count averages the middle two,
// so 4, 1, 3, 2 gives 2.5; an empty list gives 0, which the summary prints when no frame was
// drawn.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

// Runs the game until the player quits, a limit is reached or the replay ends. Set-up goes from
// SDL through the window and renderer to ImGui, each needing the one before it; then the loop
// handles input, paces, steps, draws and swaps, and the end takes things down again. A null
// `replay` means live play or the watched autopilot. Returns 1 when the window or renderer cannot
// start or the screenshot asked for at exit is not saved, else 0.
int RunWindow(World& world, const Options& options, ReplayPlayer* replay) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No display to open a window on (") + SDL_GetError() + ")" + kNoDisplayHint);
    return 1;
  }
  LoadGamepadMappings();
  // SDL falls back to its invisible drivers when there is no display; only take them on request.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  // The driver counts as requested when its name occurs anywhere in the variable, so a list such
  // as "x11,offscreen" permits it too.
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
  // Done before the loop because the render scale's budget and the frame pacing read
  // Device::RefreshRate(). When the query fails, the device keeps the rate it had.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0) Device::SetRefreshRate(mode.refresh_rate);

  int exitCode = 0;
  {
    // At the normal end of a run this block closes before glWindow.Close(), so the destructors of
    // the objects declared in it run while the window and its OpenGL context still exist.
    GlRenderer renderer;
    GlStill still;
    std::string error;
    // The still is only initialised once the renderer has succeeded; either of them leaves its
    // reason in the same `error`.
    if (!renderer.Init(error) || !still.Init(error)) {
      Log::Error("The OpenGL renderer cannot start: " + error + kNoDisplayHint);
      glWindow.Close();
      SDL_Quit();
      return 1;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Null names stop ImGui from writing its layout and log files into the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImFont* font = LoadUiFont();
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    // A bounded run (--frames, --seconds: tests, measurements) makes clips on first use instead.
    if (!options.frames && !options.seconds) ClipLibrary::Of(world).PreloadAsync();
    // Missing sound is not fatal: the run goes on with a warning.
    if (!SdlAudioDevice::OpenOn(AudioMixer::Of(world))) Log::Warning("Playing without sound");
    AdMediation& ads = AdMediation::Of(world);
    // The player closes adverts with the close button or Escape (a recording keeps its own way).
    if (!replay) ads.SetAutoClose(false);
    InAppReview::Of(world).SetShowsDialog(true);
    // Due notifications go to the desktop when it has a notification service and the player did
    // not turn that off; otherwise they show as toasts in the window.
    LocalNotifications::Of(world).UseDesktop(ServiceSettings::Bool(Settings::Of(world), "notifications.desktop", true) &&
                                             DesktopNotifier::Reachable());

    EventRouter router(world, window);
    // The missions the player plays are recorded; a recording being shown is not recorded again
    // and the live input leaves it alone.
    std::unique_ptr<MissionRecorder> recorder;
    if (replay) router.feed().SetMuted(true);
    else if (!options.watchAutoplay)
      recorder = std::make_unique<MissionRecorder>(world, options.seed, Paths::StateDir() / "replays");
    // The recorder is null for a replay or a watched autopilot, and the feed then has no sink.
    // This is a bare pointer; `recorder` keeps the ownership until the block ends.
    router.feed().SetSink(recorder.get());
    MinimapPainter minimapPainter;
    std::unique_ptr<game::Autopilot> pilot;
    if (options.watchAutoplay) pilot = std::make_unique<game::Autopilot>(world);
    bool showHelp = false;
    bool padHinted = false;
    double hintUntil = kHintSeconds;
    // Limits that were not given become values no run reaches, so the end test in the loop needs
    // no special case for them.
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
    WindowSettings windowSettings(window, options);
    int64_t frame = 0;
    // `lastFrame` is decided inside the body, after the step, so the final frame is still drawn,
    // captured and shown. With a limit of 3 it turns true while `frame` is 2, and the closing
    // increment leaves the count at 3. A limit of 0 skips the loop entirely.
    for (bool lastFrame = frameLimit <= 0; !lastFrame; ++frame) {
      SDL_Event e;
      // The queue is emptied before the step, so the world sees the input that has arrived by now.
      // Each event goes to both ImGui's backend and the router.
      while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        router.Handle(e);
      }
      // A one-shot request: it is acted on here and cleared below, otherwise the panel would flip
      // again on the next frame.
      if (router.toggleHelp) showHelp = !showHelp;
      // The hint speaks the language of the device just picked up, for a few seconds each time.
      if (router.padLastUsed() != padHinted) {
        padHinted = router.padLastUsed();
        hintUntil = world.time().realtimeSinceStartup + kHintSeconds;
      }
      router.toggleHelp = false;

      Uint64 now = SDL_GetPerformanceCounter();
      // Measured from the start of the previous frame, so it includes that frame's drawing and any
      // wait in the swap.
      double dt = static_cast<double>(now - last) / freq;
      // The window paces itself by the command line's cap, else the player's frame cap setting, else the
      // game's target frame rate (the display's refresh rate).
      windowSettings.Apply(Settings::Of(world), renderScale, renderer);
      // A cap on the command line is taken even when it is 0, which means no cap. Without one, a
      // saved cap of 0 passes the choice on to the target rate: a target of 60 gives a shortest
      // frame of 16.7 ms.
      const int cap = options.frameCapGiven              ? options.frameCap
                      : windowSettings.frameCap() > 0    ? windowSettings.frameCap()
                      : Device::TargetFrameRate() > 0    ? Device::TargetFrameRate()
                                                         : options.frameCap;
      const double minFrame = cap > 0 ? 1.0 / cap : 0.0;
      if (dt < minFrame) {
        // Sleeps for what is left, cut to whole milliseconds: 10 ms into a 16.7 ms frame it asks
        // for 6. The clock is read again because the sleep may last longer, and the world must
        // step by the time that really passed.
        SDL_Delay(static_cast<Uint32>((minFrame - dt) * 1000.0));
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - last) / freq;
      }
      last = now;
      router.BeginFrame(dt);
      // The time a frame may take follows the cap, so a cap of 30 allows 33.3 ms even on a faster
      // display. It is handed on only when it differs from the budget already held.
      const double budgetMs = 1000.0 / (cap > 0 ? cap : Device::RefreshRate());
      if (budgetMs != renderScale.budgetMs()) renderScale.SetBudget(budgetMs);
      // The off-screen markers are laid out on the window's pixels.
      if (OffscreenIndicator* overlay = OffscreenIndicator::Instance(); overlay && &overlay->world() == &world)
        overlay->screenSize = UiSystem::Of(world).screenSize();
      // The autopilot plays in frames of 1/60 s whatever the window's pace, so a watched run shows
      // the same game on any machine.
      if (replay) {
        // Exactly one of the three branches advances the world. The replay and the autopilot do
        // not use the measured `dt`, so their steps do not depend on how fast the window runs.
        replay->StepFrame();
      } else if (pilot) {
        pilot->Frame(1.0 / 60.0);
      } else {
        // The recorder brackets the step: it is given the same `dt` the world is about to use, and
        // is called again once the step is complete. Changing `dt` between these calls would make
        // the recording differ from what was played.
        if (recorder) recorder->BeforeStep(dt);
        world.Step(dt);
        if (recorder) recorder->AfterStep();
      }
      // The game's own quit (a menu's QUIT button) ends the run after this frame, like closing the window.
      lastFrame = router.quit || Device::quitRequested() || frame + 1 >= frameLimit || (replay && replay->Done()) ||
                  world.time().realtimeSinceStartup >= secondsLimit;

      const Uint64 drawStart = SDL_GetPerformanceCounter();
      int w = 0, h = 0, ww = 0, wh = 0;
      SDL_GL_GetDrawableSize(window, &w, &h);
      SDL_GetWindowSize(window, &ww, &wh);
      // The drawable is in pixels, while the window and ImGui's coordinates are in points. A
      // 1280-point window with a 2560-pixel drawable gives 0.5, and the painters below use it to
      // bring pixel positions to points. A drawable of width 0 falls back to 1 to avoid the
      // division.
      const float pointsPerPixel = w > 0 ? static_cast<float>(ww) / static_cast<float>(w) : 1.0f;
      // Set on each frame because the scale can change while the game runs, for instance when the
      // settings are applied above.
      renderer.SetScale(renderScale.scale());
      still.RenderFrame(renderer, RenderScene::Collect(world), w, h);

      // Both backends must run before ImGui::NewFrame(): the SDL one supplies the display size,
      // elapsed time and input that the new frame starts from.
      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      ImGui::NewFrame();
      if (OffscreenIndicator* overlay = OffscreenIndicator::Instance(); overlay && &overlay->world() == &world)
        IndicatorPainter::Paint(*overlay, *ImGui::GetBackgroundDrawList(), font, static_cast<float>(h), pointsPerPixel);
      // What is added to a draw list later covers what came earlier. The background list holds the
      // off-screen markers, the UI and the focus frame; the foreground list lies over all of it
      // and takes the review dialog, the pause notice, the help or hint, adverts and finally
      // toasts. Moving a call changes what hides what.
      UiPainter painter(font, pointsPerPixel);
      painter.SetItemOverlay(minimapPainter.Overlay(world, font, pointsPerPixel));
      painter.Paint(UiSystem::Of(world), *ImGui::GetBackgroundDrawList());
      DrawFocus(world, *ImGui::GetBackgroundDrawList(), pointsPerPixel);
      if (InAppReview::Of(world).dialogShown())
        DrawReviewDialog(*ImGui::GetForegroundDrawList(), font, ImGui::GetIO().DisplaySize);
      DrawPauseNotice(*ImGui::GetForegroundDrawList(), font, ImGui::GetIO().DisplaySize, router.pause());
      // The panel takes the place of the hint. Its rows are built from the current bindings
      // whenever it is drawn, so a changed binding shows at once.
      if (showHelp) DrawControlsPanel(*ImGui::GetForegroundDrawList(), font, ImGui::GetIO().DisplaySize,
                                      game::ControlsHelpRows(InputBindings::Of(world)), UiSystem::Of(world).userScale());
      else if (world.time().realtimeSinceStartup < hintUntil)
        ImGui::GetForegroundDrawList()->AddText(font, 16.0f, ImVec2(10.0f, static_cast<float>(wh) - 26.0f),
                                                IM_COL32(255, 255, 255, 200), router.padLastUsed() ? kPadHint : kKeyHint);
      AdOverlay::Paint(ads.CurrentAd(), ads.VisibleBanners(), *ImGui::GetForegroundDrawList(), font,
                       glm::vec2(static_cast<float>(w), static_cast<float>(h)), pointsPerPixel);
      ToastOverlay::Paint(LocalNotifications::Of(world).toasts(), *ImGui::GetForegroundDrawList(), font,
                          glm::vec2(static_cast<float>(w), static_cast<float>(h)), pointsPerPixel);
      ImGui::Render();
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

      // Read back after the UI is drawn and before the swap, since the back buffer's contents are
      // undefined once it has been swapped. A failure here is only logged.
      if (router.screenshot) {
        router.screenshot = false;
        const auto file = Screenshot::NextPath(Paths::StateDir() / "screenshots", std::chrono::system_clock::now());
        if (Screenshot::SaveFramebuffer(file, w, h, error)) Log::Info("Screenshot saved to " + file.string());
        else Log::Error("Screenshot not saved: " + error);
      }
      // Unlike a screenshot taken during play, this one was asked for on the command line, so
      // failing to save it also makes the exit code 1.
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
        // Counted from `now`, which was read after the pacing sleep, so time spent waiting for the
        // cap is not taken for work. The glFinish() makes the count include the drawing that was
        // still queued on the GPU.
        renderScale.AddFrame(static_cast<double>(SDL_GetPerformanceCounter() - now) / freq * 1000.0);
      }
      SDL_GL_SwapWindow(window);
      // Wider than the render scale's figure at its end: it runs from after the step until the
      // swap returns, so with vertical sync it can include the wait for the display.
      drawTimes.push_back(static_cast<double>(SDL_GetPerformanceCounter() - drawStart) / freq * 1000.0);
    }
    // A frame limit of 0 never enters the loop, so the screenshot that was asked for cannot exist
    // and the run must report failure.
    if (frame == 0 && !options.screenshotAtExit.empty()) {
      Log::Error("Screenshot not saved: no frame was drawn");
      exitCode = 1;
    }
    char summary[160];
    std::snprintf(summary, sizeof(summary),
                  "Window closed after %lld frames; median draw time %.2f ms; render scale at the end %.2f",
                  static_cast<long long>(frame), Median(drawTimes), renderScale.scale());
    Log::Info(summary);

    if (recorder) recorder->Finish("left");
    // The OpenGL resources are released while the context is still there to delete them. ImGui's
    // two backends go before its context, because their state hangs on it.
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
