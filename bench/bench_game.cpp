// Whole-game figures headless: start-up to the first frame of career level 1, and the autopilot
// winning it (game seconds per real second are reported as the counter "x_real_time").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/Level1.h"
#include "engine/core/Log.h"
#include "game/automation/Autopilot.h"

namespace {

using bench::kFrame;
using bench::StartLevel1;

void BM_StartupToFirstFrameOfLevel1(benchmark::State& state) {
  fr::Log::SetConsole(false);
  auto dir = std::filesystem::temp_directory_path() / "firerig-bench-startup";
  for (auto _ : state) {
    auto world = StartLevel1(dir);
    benchmark::DoNotOptimize(world.get());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrameOfLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with the navigation mesh baked by an earlier start read from the cache folder.
void BM_StartupToFirstFrameOfLevel1_MeshCached(benchmark::State& state) {
  fr::Log::SetConsole(false);
  auto dir = std::filesystem::temp_directory_path() / "firerig-bench-startup";
  auto cache = std::filesystem::temp_directory_path() / "firerig-bench-startup-cache";
  std::filesystem::remove_all(cache);
  StartLevel1(dir, cache).reset();  // bakes the mesh once
  for (auto _ : state) {
    auto world = StartLevel1(dir, cache);
    benchmark::DoNotOptimize(world.get());
  }
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(cache);
}
BENCHMARK(BM_StartupToFirstFrameOfLevel1_MeshCached)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutopilotWinsLevel1(benchmark::State& state) {
  fr::Log::SetConsole(false);
  auto dir = std::filesystem::temp_directory_path() / "firerig-bench-autopilot";
  double gameSeconds = 0.0;
  bool won = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = StartLevel1(dir);
    auto pilot = std::make_unique<game::Autopilot>(*world);
    const double start = world->time().time;
    state.ResumeTiming();
    for (int i = 0; i < 60 * 300 && pilot->outcome() == game::Autopilot::Outcome::Playing; ++i) pilot->Frame(kFrame);
    state.PauseTiming();
    won = won && pilot->outcome() == game::Autopilot::Outcome::Won;
    gameSeconds += world->time().time - start;
    pilot.reset();  // it lets go of the world's inputs, so it goes first
    world.reset();
    state.ResumeTiming();
  }
  if (!won) state.SkipWithError("the autopilot did not win level 1");
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutopilotWinsLevel1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
