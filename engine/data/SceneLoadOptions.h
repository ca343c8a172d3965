#pragma once
// Options of scene and prefab loading and saving.
#include <cstddef>
#include <filesystem>

namespace fr {

struct SceneLoadOptions {
  // Where relative scene and prefab paths are found; empty: SceneFile::ContentRoot() of the world.
  std::filesystem::path contentRoot;
  // Objects built per SceneBuild::Step (so an asynchronous load reports progress); at least 1.
  size_t objectsPerStep = 64;
};

}  // namespace fr
