#pragma once
// The whole-game benchmarks' starting point: a fresh world on a fresh data folder at career
// level 1 (or another scene), two frames in (the scene is loaded and started). Every world of the
// program takes its clips from one library, as the game's worlds of one run do, so each clip is
// synthesized once.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/RemoteConfigService.h"
#include "game/GameSetup.h"
#include "game/core/Constants.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

// A fresh world on a fresh data folder `dir` with `scene` open, two frames in, the mission statics
// at `mode` and the zero-based `level`. Baked navigation meshes go to `cacheDir`, which is kept
// (empty: inside `dir`, so nothing is cached from one start to the next).
inline std::unique_ptr<fr::World> StartScene(const std::filesystem::path& dir, const std::string& scene, int mode = 1,
                                             int level = 0, const std::filesystem::path& cacheDir = {}) {
  std::filesystem::remove_all(dir);
  fr::Paths::SetDataDir(dir);
  fr::Paths::SetCacheDir(cacheDir.empty() ? dir / "cache" : cacheDir);
  game::Constants::ResetRuntime();
  game::Constants::CurrentMode = mode;
  game::Constants::CurrentLevel = level;
  static const auto clips = std::make_shared<fr::ClipLibrary>();
  auto world = std::make_unique<fr::World>();
  world->app().Install(clips);
  fr::RemoteConfigService::Of(*world).SetRunInline(true);
  world->UseVirtualClock(std::chrono::system_clock::now());
  game::SetUpGame(*world, scene);
  world->Step(kFrame);
  world->Step(kFrame);
  return world;
}

inline std::unique_ptr<fr::World> StartLevel1(const std::filesystem::path& dir, const std::filesystem::path& cacheDir = {}) {
  return StartScene(dir, "Gameplay1", 1, 0, cacheDir);
}

}  // namespace bench
