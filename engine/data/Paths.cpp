/*
 * Works out the per-user folders, preferring a path set at run time over the environment. Each
 * getter checks its override first and otherwise asks Xdg again, so a later change to an override
 * or a variable shows in the next call. Nothing here creates a folder.
 */
#include "engine/data/Paths.h"

#include <cstdlib>

namespace fr {
namespace {

struct Overrides {
  std::filesystem::path data, config, state, cache;
};

Overrides& Over() {
  static Overrides o;
  return o;
}

std::filesystem::path Xdg(const char* var, const char* fallback) {
  const char* value = std::getenv(var);
  // A variable set to "" counts as unset. Without a usable HOME either, the folder is relative to
  // the working directory, such as "./.cache/firerig".
  if (value && *value) return std::filesystem::path(value) / "firerig";
  const char* home = std::getenv("HOME");
  std::filesystem::path base = (home && *home) ? home : ".";
  return base / fallback / "firerig";
}

}  // namespace

std::filesystem::path Paths::DataDir() {
  return Over().data.empty() ? Xdg("XDG_DATA_HOME", ".local/share") : Over().data;
}
std::filesystem::path Paths::ConfigDir() {
  return Over().config.empty() ? Xdg("XDG_CONFIG_HOME", ".config") : Over().config;
}
std::filesystem::path Paths::StateDir() {
  return Over().state.empty() ? Xdg("XDG_STATE_HOME", ".local/state") : Over().state;
}
std::filesystem::path Paths::CacheDir() {
  return Over().cache.empty() ? Xdg("XDG_CACHE_HOME", ".cache") : Over().cache;
}
// The path is used as given, with no "firerig" appended.
void Paths::SetDataDir(const std::filesystem::path& dir) { Over().data = dir; }
void Paths::SetConfigDir(const std::filesystem::path& dir) { Over().config = dir; }
void Paths::SetStateDir(const std::filesystem::path& dir) { Over().state = dir; }
void Paths::SetCacheDir(const std::filesystem::path& dir) { Over().cache = dir; }

}  // namespace fr
