// Rendered frames of career level 1 at 1280×720 in an SDL window, while the autopilot plays it
// (on a machine without a display run it under Xvfb; the README has the command).
// - BM_Level1FrameWithoutDrawing: autopilot and world step only, the baseline;
// - BM_Level1RenderedFrame: the whole frame as the window draws it: step, render snapshot,
//   world drawing, UI draw lists (with the minimap and the off-screen markers) and their
//   drawing, glFinish and the buffer swap; /auto with the automatic render scale against a
//   60 Hz budget (as the window runs by default), /full and /half at a fixed scale of 1 and 0.5;
// - BM_Level1GuidanceDrawingCost: what the minimap and the markers add to that frame;
// - BM_GarageFrameWithoutDrawing / BM_GarageRenderedFrame: the same for the garage, paging
//   through its eight trucks (the next one every 30 frames) while the turntable turns.
// Counters per frame: median_ms, p95_ms, scale (the mean render scale), and outside_gl_pct, the share of the frame spent in the
// game's own code (step, snapshot, UI layout and draw lists) rather than inside OpenGL calls
// (command submission, the driver's rasterisation, finish and swap).
#include <benchmark/benchmark.h>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/Level1.h"
#include "engine/core/Log.h"
#include "engine/minimap/OffscreenIndicator.h"
#include "engine/minimap/gl/IndicatorPainter.h"
#include "engine/minimap/gl/MinimapPainter.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlStill.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/UiFont.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "game/automation/Autopilot.h"
#include "game/frontend/CharacterSelection.h"
#include "game/frontend/ScreenDrag.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 1800;  // 30 s of play: the intro, the drive through the city, the fire
constexpr int kGarageFrames = 960;  // every truck shown four times

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

// Level 1 with the autopilot at the wheel, on its own data folder.
struct PlayedLevel {
  explicit PlayedLevel(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
    world = bench::StartLevel1(dir);
    fr::UiSystem::Of(*world).SetScreenSize(glm::vec2(kWidth, kHeight));
    pilot = std::make_unique<game::Autopilot>(*world);
    pilot->continueAfterWin = false;
  }
  ~PlayedLevel() {
    pilot.reset();  // it lets go of the world's inputs, so it goes first
    world.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<fr::World> world;
  std::unique_ptr<game::Autopilot> pilot;
};

void ReportFrames(benchmark::State& state, const std::vector<double>& frames, double outsideMs, double totalMs) {
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  if (totalMs > 0.0) state.counters["outside_gl_pct"] = 100.0 * outsideMs / totalMs;
}

void BM_Level1FrameWithoutDrawing(benchmark::State& state) {
  fr::Log::SetConsole(false);
  PlayedLevel level("firerig-bench-frame");
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    level.pilot->Frame(bench::kFrame);
    frames.push_back(Ms(Clock::now() - t0));
  }
  ReportFrames(state, frames, 0.0, 0.0);
}
BENCHMARK(BM_Level1FrameWithoutDrawing)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();

// The window, the renderer and Dear ImGui, opened for one benchmark; `error` is set when any of
// them cannot start.
struct WindowRig {
  WindowRig() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display (") + SDL_GetError() + "); run it under xvfb-run";
      return;
    }
    fr::GlWindow::Config config;
    config.title = "FireRig benchmark";
    config.width = kWidth;
    config.height = kHeight;
    config.resizable = false;
    config.vsync = false;
    if (!window.Open(config, error) || !renderer.Init(error) || !still.Init(error)) {
      if (error.empty()) error = "the window or the renderer did not start";
      return;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    font = fr::LoadUiFont();
    ImGui_ImplOpenGL3_Init("#version 330 core");
    window.DrawableSize(w, h);
    ready = true;
  }
  ~WindowRig() {
    if (ready) {
      minimap.Release();
      ImGui_ImplOpenGL3_Shutdown();
      ImGui::DestroyContext();
      still.Shutdown();
      renderer.Shutdown();
    }
    window.Close();
    SDL_Quit();
  }
  fr::GlWindow window;
  fr::GlRenderer renderer;
  fr::GlStill still;  // the window draws through it (a dimmed still behind some panels)
  fr::MinimapPainter minimap;
  ImFont* font = nullptr;
  int w = 0, h = 0;
  bool ready = false;
  std::string error;
};

// One frame as the window draws it, with or without the minimap's picture and icons and the
// off-screen markers; adds its phases (game step and snapshot, world drawing submission, UI
// layout and draw lists, UI drawing with glFinish, swap) to `phases`.
void DrawFrame(fr::World& world, const std::function<void()>& step, WindowRig& rig, bool guidance,
               fr::RenderScale& scale, double phases[5]) {
  ImGuiIO& io = ImGui::GetIO();
  const auto t0 = Clock::now();
  fr::OffscreenIndicator* overlay = fr::OffscreenIndicator::Instance();
  if (overlay) overlay->screenSize = glm::vec2(rig.w, rig.h);
  step();
  const fr::RenderScene scene = fr::RenderScene::Collect(world);
  const auto t1 = Clock::now();
  rig.renderer.SetScale(scale.scale());
  rig.still.RenderFrame(rig.renderer, scene, rig.w, rig.h);
  const auto t2 = Clock::now();
  ImGui_ImplOpenGL3_NewFrame();
  io.DisplaySize = ImVec2(static_cast<float>(rig.w), static_cast<float>(rig.h));
  io.DeltaTime = static_cast<float>(bench::kFrame);
  ImGui::NewFrame();
  fr::UiPainter painter(rig.font);
  if (guidance) {
    if ((overlay = fr::OffscreenIndicator::Instance()))
      fr::IndicatorPainter::Paint(*overlay, *ImGui::GetBackgroundDrawList(), rig.font, static_cast<float>(rig.h), 1.0f);
    painter.SetItemOverlay(rig.minimap.Overlay(world, rig.font, 1.0f));
  }
  painter.Paint(fr::UiSystem::Of(world), *ImGui::GetBackgroundDrawList());
  ImGui::Render();
  const auto t3 = Clock::now();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glFinish();
  const auto tFinish = Clock::now();
  scale.AddFrame(Ms(tFinish - t0));
  SDL_GL_SwapWindow(rig.window.window());
  const auto t4 = Clock::now();
  phases[0] += Ms(t1 - t0);
  phases[1] += Ms(t2 - t1);
  phases[2] += Ms(t3 - t2);
  phases[3] += Ms(tFinish - t3);
  phases[4] += Ms(t4 - tFinish);
}

// Renders `frames` frames as the window does and reports them; `step` advances the game.
// `fixedScale` 0 lets the automatic render scale follow a 60 Hz budget.
void RenderFrames(benchmark::State& state, WindowRig& rig, fr::World& world, const std::function<void()>& step,
                  int frames, float fixedScale) {
  fr::RenderScale scale(1000.0 / 60.0);
  if (fixedScale > 0.0f) scale.SetFixed(fixedScale);
  double scaleSum = 0.0;
  std::vector<double> times;
  double outside = 0.0, total = 0.0;
  int drawCalls = 0;
  double phases[5] = {0, 0, 0, 0, 0};
  for (auto _ : state) {
    const double before[5] = {phases[0], phases[1], phases[2], phases[3], phases[4]};
    scaleSum += scale.scale();
    DrawFrame(world, step, rig, true, scale, phases);
    double frame = 0.0;
    for (int i = 0; i < 5; ++i) frame += phases[i] - before[i];
    times.push_back(frame);
    outside += (phases[0] - before[0]) + (phases[2] - before[2]);
    total += frame;
    drawCalls += rig.renderer.stats().drawCalls;
  }
  ReportFrames(state, times, outside, total);
  const char* phaseNames[5] = {"step_ms", "submit_ms", "ui_lists_ms", "finish_ms", "swap_ms"};
  for (int i = 0; i < 5; ++i) state.counters[phaseNames[i]] = phases[i] / frames;
  state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
  state.counters["scale"] = scaleSum / frames;
}

void BM_Level1RenderedFrame(benchmark::State& state, float fixedScale) {
  fr::Log::SetConsole(false);
  WindowRig rig;
  if (!rig.ready) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  PlayedLevel level("firerig-bench-render");
  RenderFrames(state, rig, *level.world, [&level] { level.pilot->Frame(bench::kFrame); }, kFrames, fixedScale);
}
BENCHMARK_CAPTURE(BM_Level1RenderedFrame, auto, 0.0f)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();
BENCHMARK_CAPTURE(BM_Level1RenderedFrame, full, 1.0f)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();
BENCHMARK_CAPTURE(BM_Level1RenderedFrame, half, 0.5f)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();

// What the minimap and the off-screen markers add to a rendered frame: frames with and without
// them alternate through one play of the level, so both halves see the same stretch of the game
// and the same state of the machine. Counters: median_with_ms, median_without_ms, added_ms (the
// difference of the medians), their UI parts alone (ui_with_ms, ui_without_ms: draw lists plus
// drawing and glFinish, where the difference lies) and lists_added_ms, what building the draw
// lists adds (the game's own share; the rest is the driver rasterising).
void BM_Level1GuidanceDrawingCost(benchmark::State& state) {
  fr::Log::SetConsole(false);
  WindowRig rig;
  if (!rig.ready) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  PlayedLevel level("firerig-bench-guidance");
  std::vector<double> with, without, uiWith, uiWithout, listsWith, listsWithout;
  bool guidance = false;
  fr::RenderScale scale(1000.0 / 60.0);
  scale.SetFixed(1.0f);  // both halves at the same scale
  for (auto _ : state) {
    double phases[5] = {0, 0, 0, 0, 0};
    DrawFrame(*level.world, [&level] { level.pilot->Frame(bench::kFrame); }, rig, guidance, scale, phases);
    const double frame = phases[0] + phases[1] + phases[2] + phases[3] + phases[4];
    (guidance ? with : without).push_back(frame);
    (guidance ? uiWith : uiWithout).push_back(phases[2] + phases[3]);
    (guidance ? listsWith : listsWithout).push_back(phases[2]);
    guidance = !guidance;
  }
  state.counters["median_with_ms"] = Percentile(with, 0.5);
  state.counters["median_without_ms"] = Percentile(without, 0.5);
  state.counters["added_ms"] = Percentile(with, 0.5) - Percentile(without, 0.5);
  state.counters["ui_with_ms"] = Percentile(uiWith, 0.5);
  state.counters["ui_without_ms"] = Percentile(uiWithout, 0.5);
  state.counters["lists_added_ms"] = Percentile(listsWith, 0.5) - Percentile(listsWithout, 0.5);
}
BENCHMARK(BM_Level1GuidanceDrawingCost)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();

// The garage on a fresh data folder, the showcase turning and the next truck shown every 30 frames.
struct Garage {
  explicit Garage(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
    world = bench::StartScene(dir, game::Constants::CharacterSelectionScene);
    fr::UiSystem::Of(*world).SetScreenSize(glm::vec2(kWidth, kHeight));
  }
  ~Garage() {
    world.reset();
    std::filesystem::remove_all(dir);
  }
  void Frame() {
    if (++frame % 30 == 0)
      if (game::CharacterSelection* garage = game::CharacterSelection::Instance.Get()) garage->btnNextCharacter();
    if (game::ScreenDrag* drag = game::ScreenDrag::Instance.Get())
      if (fr::GameObject* models = drag->ObjectToRotate.Get())
        models->transform().SetLocalEulerAngles(glm::vec3(0.0f, 1.5f * static_cast<float>(frame), 0.0f));
    world->Step(bench::kFrame);
  }
  std::filesystem::path dir;
  std::unique_ptr<fr::World> world;
  int frame = 0;
};

void BM_GarageFrameWithoutDrawing(benchmark::State& state) {
  fr::Log::SetConsole(false);
  Garage garage("firerig-bench-garage-frame");
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    garage.Frame();
    frames.push_back(Ms(Clock::now() - t0));
  }
  ReportFrames(state, frames, 0.0, 0.0);
}
BENCHMARK(BM_GarageFrameWithoutDrawing)->Unit(benchmark::kMillisecond)->Iterations(kGarageFrames)->UseRealTime();

void BM_GarageRenderedFrame(benchmark::State& state) {
  fr::Log::SetConsole(false);
  WindowRig rig;
  if (!rig.ready) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  Garage garage("firerig-bench-garage-render");
  RenderFrames(state, rig, *garage.world, [&garage] { garage.Frame(); }, kGarageFrames, 0.0f);
  if (garage.world->activeSceneName() != game::Constants::CharacterSelectionScene)
    state.SkipWithError("the garage did not open");
}
BENCHMARK(BM_GarageRenderedFrame)->Unit(benchmark::kMillisecond)->Iterations(kGarageFrames)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
