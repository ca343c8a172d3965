// Front-end scenes headless: loading each one (build, enable and its first frame) against a plain
// frame of the same world, and a change through "Loading" (its counters give the game time the
// change took and what it adds beyond the loading screen's 0.5 s wait).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/RemoteConfigService.h"
#include "game/GameSetup.h"
#include "game/core/Constants.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A world set up with the game on a fresh data folder, its persistent objects made and the
// main menu open.
std::unique_ptr<fr::World> StartMenu(const std::filesystem::path& dir) {
  fr::Log::SetConsole(false);
  std::filesystem::remove_all(dir);
  fr::Paths::SetDataDir(dir);
  game::Constants::ResetRuntime();
  auto world = std::make_unique<fr::World>();
  fr::PreferenceStore::Of(*world).SetInt(game::Constants::UserConsentKey, 1);
  fr::RemoteConfigService::Of(*world).SetRunInline(true);
  world->UseVirtualClock(std::chrono::system_clock::now());
  game::SetUpGame(*world, game::Constants::MainMenuScene);
  for (int i = 0; i < 3; ++i) world->Step(kFrame);
  return world;
}

const std::filesystem::path& BenchDir() {
  static const std::filesystem::path dir = std::filesystem::temp_directory_path() / "firerig-bench-frontend";
  return dir;
}

// Baseline: one frame of the open main menu.
void BM_MenuFrame(benchmark::State& state) {
  auto world = StartMenu(BenchDir());
  for (auto _ : state) world->Step(kFrame);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// Loading the scene named by the argument: the request, the frame that builds and enables it and
// the next one, in which it starts.
void BM_LoadScene(benchmark::State& state, const std::string& name) {
  auto world = StartMenu(BenchDir());
  for (auto _ : state) {
    state.PauseTiming();
    world->LoadScene(game::Constants::MainMenuScene);
    world->Step(kFrame);
    game::Constants::SceneToLoad = game::Constants::MainMenuScene;
    state.ResumeTiming();
    world->LoadScene(name);
    world->Step(kFrame);
    world->Step(kFrame);
  }
  if (world->activeSceneName() != name) state.SkipWithError(("did not open " + name).c_str());
}
BENCHMARK_CAPTURE(BM_LoadScene, Splash, std::string("Splash"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LoadScene, MainMenu, std::string("Main Menu"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LoadScene, Loading, std::string("Loading"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LoadScene, LevelSelection, std::string("Level Selection"))->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LoadScene, CharacterSelection, std::string("Character Selection"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// From the menu through "Loading" to level selection, frame by frame until it is open.
void BM_ChangeThroughLoading(benchmark::State& state) {
  auto world = StartMenu(BenchDir());
  double gameSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    world->LoadScene(game::Constants::MainMenuScene);
    world->Step(kFrame);
    const double start = world->time().time;
    state.ResumeTiming();
    game::Constants::SceneToLoad = game::Constants::LevelSelectionScene;
    world->LoadScene(game::Constants::LoadingScene);
    for (int i = 0; i < 600 && world->activeSceneName() != game::Constants::LevelSelectionScene; ++i)
      world->Step(kFrame);
    world->Step(kFrame);
    state.PauseTiming();
    gameSeconds += world->time().time - start;
    state.ResumeTiming();
  }
  if (world->activeSceneName() != game::Constants::LevelSelectionScene) state.SkipWithError("never arrived");
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["beyond_wait_s"] =
      benchmark::Counter(gameSeconds - 0.5 * static_cast<double>(state.iterations()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChangeThroughLoading)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
