#include "game/GameSetup.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/core/World.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/Services.h"
#include "game/GameTypes.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"

namespace game {

const char* const kSplashScene = "Splash";
const char* const kPersistentPrefab = "prefabs/Persistent.json";

namespace {

// Registers the scenes of content/scenes in the order content/scenes/scenes.json lists them
// ({"scenes": ["Main Menu", ...]}, each read from "<name>.json"); without the list, every scene
// file in name order.
void RegisterContentScenes(fr::World& world) {
  const std::filesystem::path folder = fr::SceneFile::ContentRoot(world) / "scenes";
  std::vector<std::string> names;
  std::string text, error;
  std::error_code ec;
  if (std::filesystem::exists(folder / "scenes.json", ec)) {
    nlohmann::json doc;
    if (!fr::ReadTextFile(folder / "scenes.json", text, error) || !fr::ParseJsonText(text, doc, error)) {
      fr::Log::Error("Scene list " + (folder / "scenes.json").string() + ": " + error);
    } else if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array()) {
      for (auto& n : doc["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    } else {
      fr::Log::Error("Scene list " + (folder / "scenes.json").string() + " is malformed: expected {\"scenes\": [names]}");
    }
  } else {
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

// The persistent set from its prefab, with the saved consent handed to the mediation and
// progression analytics started at once (the splash would do both).
void CreatePersistentObjects(fr::World& world) {
  if (fr::GameObject* holders = fr::Prefabs::Instantiate(world, kPersistentPrefab)) {
    world.DontDestroyOnLoad(holders);
    if (MaxAdsManagerWrapper* ads = MaxAdsManagerWrapper::Instance.Get())
      ads->initialize(fr::PreferenceStore::Of(world).GetInt(Constants::UserConsentKey, 0) == 1);
  }
  fr::ProgressionAnalytics::Of(world).Initialize();
}

}  // namespace

void SetUpGame(fr::World& world, const std::string& firstScene) {
  RegisterGameTypes();
  fr::Services::Install(world);
  GameManager::InstallDroneCameraTarget(world);
  RegisterContentScenes(world);
  // The navigation mesh is built when a scene loads, not at the first query in the middle of play;
  // a mesh baked by an earlier run is read from the cache folder instead.
  fr::NavMeshSystem::Of(world).SetDiskCache(fr::Paths::CacheDir() / "navmesh");
  // The objects that live for the whole process (remote values, analytics set-up, advert
  // wrapper and facade, reward popup, coin fly-in, start-up object) come with the splash scene.
  // A run that opens another scene first gets the same set here; so does one whose splash is
  // replaced before it was ever built (a scenario's first load).
  const std::string opening = !firstScene.empty() ? firstScene : world.SceneNameAt(0);
  if (opening != kSplashScene) {
    CreatePersistentObjects(world);
  } else {
    auto first = std::make_shared<bool>(true);
    world.AddSceneLoadedListener([&world, first](const std::string& scene) {
      if (!std::exchange(*first, false) || scene == kSplashScene) return;
      CreatePersistentObjects(world);
    });
  }

  if (!firstScene.empty())
    world.LoadScene(firstScene);
  else if (world.SceneCount() > 0)
    world.LoadScene(0);
}

}  // namespace game
