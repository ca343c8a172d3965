#pragma once
// The whole-game benchmarks' starting point: a fresh world on a fresh data folder at career
// level 1, two frames in (the scene is loaded and started). Every world of the program takes its
// clips from one library, as the game's worlds of one run do, so each clip is synthesized once.
#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/services/RemoteConfigService.h"
#include "game/GameSetup.h"
#include "game/core/Constants.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

inline std::unique_ptr<fr::World> StartLevel1(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  fr::Paths::SetDataDir(dir);
  game::Constants::ResetRuntime();
  game::Constants::CurrentMode = 1;
  game::Constants::CurrentLevel = 0;
  static const auto clips = std::make_shared<fr::ClipLibrary>();
  auto world = std::make_unique<fr::World>();
  world->app().Install(clips);
  fr::RemoteConfigService::Of(*world).SetRunInline(true);
  world->UseVirtualClock(std::chrono::system_clock::now());
  game::SetUpGame(*world, "Gameplay1");
  world->Step(kFrame);
  world->Step(kFrame);
  return world;
}

}  // namespace bench
