#include "game/GameSetup.h"

#include <filesystem>
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/core/World.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/Services.h"
#include "game/GameTypes.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "game/ads/FireBaseInitialization.h"
#include "game/ads/MasterAdsWrapper.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/core/RemoteValues.h"

namespace game {
namespace {

// Registers the scenes of content/scenes in the order content/scenes/scenes.json lists them
// ({"scenes": ["Main Menu", ...]}, each read from "<name>.json"); without the list, every scene
// file in name order.
void RegisterContentScenes(fr::World& world) {
  const std::filesystem::path folder = fr::SceneFile::ContentRoot() / "scenes";
  std::vector<std::string> names;
  std::ifstream list(folder / "scenes.json");
  if (list) {
    nlohmann::json doc = nlohmann::json::parse(list, nullptr, false);
    if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array()) {
      for (auto& n : doc["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    } else {
      fr::Log::Error("Scene list " + (folder / "scenes.json").string() + " is malformed: expected {\"scenes\": [names]}");
    }
  } else {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().extension() == ".json" && entry.path().stem() != "scenes") names.push_back(entry.path().stem());
    std::sort(names.begin(), names.end());
  }
  for (const std::string& name : names) {
    auto file = folder / (name + ".json");
    if (!std::filesystem::exists(file)) {
      fr::Log::Error("Scene " + name + " is listed but " + file.string() + " does not exist");
      continue;
    }
    world.RegisterScene(name, fr::LoadSceneFile(file.string()));
  }
}

}  // namespace

void SetUpGame(fr::World& world, const std::string& firstScene) {
  RegisterGameTypes();
  fr::Services::Install(world);
  RegisterContentScenes(world);
  // The navigation mesh is built when a scene loads, not at the first query in the middle of play;
  // a mesh baked by an earlier run is read from the cache folder instead.
  fr::NavMeshSystem::Of(world).SetDiskCache(fr::Paths::CacheDir() / "navmesh");
  // The holders that live for the whole process. The first scene may bring its own; a later
  // duplicate destroys itself, so these stand in only where a scene has none.
  fr::GameObject* holder = world.CreateObject("Services");
  holder->AddComponent<RemoteValues>();
  holder->AddComponent<FireBaseInitialization>();  // starts remote configuration once the platform answers
  holder->AddComponent<MaxAdsManagerWrapper>()->initialize(
      fr::PreferenceStore::Shared().GetInt(Constants::UserConsentKey, 0) == 1);
  holder->AddComponent<MasterAdsWrapper>();
  world.DontDestroyOnLoad(holder);
  // The splash sequence starts progression analytics; until that scene exists the set-up does.
  fr::ProgressionAnalytics::Of(world).Initialize();

  if (!firstScene.empty())
    world.LoadScene(firstScene);
  else if (world.SceneCount() > 0)
    world.LoadScene(0);
}

}  // namespace game
