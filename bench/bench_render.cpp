// Rendered frames of career level 1 at 1280×720 in an SDL window, while the autopilot plays it
// (on a machine without a display run it under Xvfb; the README has the command).
// - BM_Level1FrameWithoutDrawing: autopilot and world step only, the baseline;
// - BM_Level1RenderedFrame: the whole frame as the window draws it: step, render snapshot,
//   world drawing, UI draw lists and their drawing, glFinish and the buffer swap; /auto with the
//   automatic render scale against a 60 Hz budget (as the window runs by default), /full and
//   /half at a fixed scale of 1 and 0.5.
// Counters per frame: median_ms, p95_ms, scale (the mean render scale), and outside_gl_pct, the share of the frame spent in the
// game's own code (step, snapshot, UI layout and draw lists) rather than inside OpenGL calls
// (command submission, the driver's rasterisation, finish and swap).
#include <benchmark/benchmark.h>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/Level1.h"
#include "engine/core/Log.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/UiFont.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "game/automation/Autopilot.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 1800;  // 30 s of play: the intro, the drive through the city, the fire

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

void BM_Level1RenderedFrame(benchmark::State& state, float fixedScale) {
  fr::Log::SetConsole(false);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError((std::string("no display (") + SDL_GetError() + "); run it under xvfb-run").c_str());
    return;
  }
  {
    fr::GlWindow window;
    fr::GlWindow::Config config;
    config.title = "FireRig benchmark";
    config.width = kWidth;
    config.height = kHeight;
    config.resizable = false;
    config.vsync = false;
    std::string error;
    fr::GlRenderer renderer;
    if (!window.Open(config, error) || !renderer.Init(error)) {
      state.SkipWithError(error.c_str());
      window.Close();
      SDL_Quit();
      return;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImFont* font = fr::LoadUiFont();
    ImGui_ImplOpenGL3_Init("#version 330 core");
    int w = 0, h = 0;
    window.DrawableSize(w, h);

    PlayedLevel level("firerig-bench-render");
    std::vector<double> frames;
    double outside = 0.0, total = 0.0;
    int drawCalls = 0;
    // Per phase, summed over the frames: game step and snapshot, world drawing submission, UI
    // layout and draw lists, UI drawing with glFinish (the driver rasterising), swap.
    double phases[5] = {0, 0, 0, 0, 0};
    fr::RenderScale renderScale(1000.0 / 60.0);
    if (fixedScale > 0.0f) renderScale.SetFixed(fixedScale);
    double scaleSum = 0.0;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      level.pilot->Frame(bench::kFrame);
      const fr::RenderScene scene = fr::RenderScene::Collect(*level.world);
      const auto t1 = Clock::now();
      renderer.SetScale(renderScale.scale());
      scaleSum += renderScale.scale();
      renderer.Render(scene, w, h);
      const auto t2 = Clock::now();
      ImGui_ImplOpenGL3_NewFrame();
      io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
      io.DeltaTime = static_cast<float>(bench::kFrame);
      ImGui::NewFrame();
      fr::UiPainter(font).Paint(fr::UiSystem::Of(*level.world), *ImGui::GetBackgroundDrawList());
      ImGui::Render();
      const auto t3 = Clock::now();
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
      glFinish();
      const auto tFinish = Clock::now();
      renderScale.AddFrame(Ms(tFinish - t0));
      SDL_GL_SwapWindow(window.window());
      const auto t4 = Clock::now();
      phases[0] += Ms(t1 - t0);
      phases[1] += Ms(t2 - t1);
      phases[2] += Ms(t3 - t2);
      phases[3] += Ms(tFinish - t3);
      phases[4] += Ms(t4 - tFinish);
      frames.push_back(Ms(t4 - t0));
      outside += Ms(t1 - t0) + Ms(t3 - t2);
      total += Ms(t4 - t0);
      drawCalls += renderer.stats().drawCalls;
    }
    ReportFrames(state, frames, outside, total);
    const char* phaseNames[5] = {"step_ms", "submit_ms", "ui_lists_ms", "finish_ms", "swap_ms"};
    for (int i = 0; i < 5; ++i) state.counters[phaseNames[i]] = phases[i] / kFrames;
    state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["scale"] = scaleSum / kFrames;

    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    renderer.Shutdown();
  }
  SDL_Quit();
}
BENCHMARK_CAPTURE(BM_Level1RenderedFrame, auto, 0.0f)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();
BENCHMARK_CAPTURE(BM_Level1RenderedFrame, full, 1.0f)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();
BENCHMARK_CAPTURE(BM_Level1RenderedFrame, half, 0.5f)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
