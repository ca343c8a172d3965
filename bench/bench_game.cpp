// Whole-game figures headless: start-up to the first frame of career level 1 (with and without
// its navigation mesh cached), the bake of a city four times as large, and the autopilot winning
// level 1 (game seconds per real second are reported as the counter "x_real_time"). The cached
// start-up also reports the process's resident memory with the scene loaded ("rss_mb") and its
// peak ("peak_mb").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/Level1.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/automation/Autopilot.h"

namespace {

using bench::kFrame;
using bench::StartLevel1;

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes; 0 where it cannot be read.
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0.0;
}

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
  double resident = 0.0;
  for (auto _ : state) {
    auto world = StartLevel1(dir, cache);
    benchmark::DoNotOptimize(world.get());
    state.PauseTiming();
    resident = StatusMegabytes("VmRSS");  // the whole process with the mission scene loaded
    state.ResumeTiming();
  }
  state.counters["rss_mb"] = resident;
  state.counters["peak_mb"] = StatusMegabytes("VmHWM");
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(cache);
}
BENCHMARK(BM_StartupToFirstFrameOfLevel1_MeshCached)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baking the navigation mesh of a city four times level 1's (its walkable geometry laid out
// 2 x 2), as a start-up without a cache would, on the cores present.
void BM_BakeFourTimesTheLevel1City(benchmark::State& state) {
  fr::Log::SetConsole(false);
  auto dir = std::filesystem::temp_directory_path() / "firerig-bench-bake";
  fr::NavGeometry city;
  fr::NavMeshSettings settings;
  {
    auto world = StartLevel1(dir);
    const fr::NavGeometry one = fr::NavGeometry::Collect(*world);
    settings = fr::NavMeshSystem::Of(*world).settings();
    const glm::vec3 extent = one.boundsMax() - one.boundsMin();
    for (int copy = 0; copy < 4; ++copy) {
      const int base = city.vertexCount();
      const glm::vec3 shift(static_cast<float>(copy % 2) * extent.x, 0.0f, static_cast<float>(copy / 2) * extent.z);
      for (size_t i = 0; i < one.verts.size(); i += 3)
        for (int k = 0; k < 3; ++k) city.verts.push_back(one.verts[i + static_cast<size_t>(k)] + shift[k]);
      for (int t : one.tris) city.tris.push_back(base + t);
      city.obstacle.insert(city.obstacle.end(), one.obstacle.begin(), one.obstacle.end());
    }
  }
  int polygons = 0;
  for (auto _ : state) {
    fr::NavBakedMesh out;
    std::string error;
    if (!fr::NavMeshBuilder::Build(city, settings, out, error)) state.SkipWithError(error.c_str());
    polygons = out.polygonCount;
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = city.triangleCount();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BakeFourTimesTheLevel1City)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
