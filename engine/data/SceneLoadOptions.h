#pragma once
// Options of scene and prefab loading and saving.
#include <cstddef>
#include <filesystem>

namespace fr {

struct SceneLoadOptions {
  // Where relative scene and prefab paths are found; empty: SceneFile::ContentRoot() of the world.
  std::filesystem::path contentRoot;
  // Objects built per SceneBuild::Step (so an asynchronous load reports progress); at least 1.
  // A mission scene of the whole city (about 6,500 objects) builds in about 25 frames.
  size_t objectsPerStep = 256;
};

}  // namespace fr
