#pragma once
// Where FireRig keeps its files: XDG data (saved progress), config (settings), state (logs) and
// cache (rebuildable data such as baked navigation meshes) folders.
#include <filesystem>

namespace fr {

class Paths {
 public:
  // $XDG_DATA_HOME/firerig or ~/.local/share/firerig, unless overridden.
  static std::filesystem::path DataDir();
  // $XDG_CONFIG_HOME/firerig or ~/.config/firerig, unless overridden.
  static std::filesystem::path ConfigDir();
  // $XDG_STATE_HOME/firerig or ~/.local/state/firerig, unless overridden.
  static std::filesystem::path StateDir();

  // $XDG_CACHE_HOME/firerig or ~/.cache/firerig, unless overridden.
  static std::filesystem::path CacheDir();

  // An empty path restores the XDG default. The folder is created on first use by the caller.
  static void SetDataDir(const std::filesystem::path& dir);
  static void SetConfigDir(const std::filesystem::path& dir);
  static void SetStateDir(const std::filesystem::path& dir);
  static void SetCacheDir(const std::filesystem::path& dir);
};

}  // namespace fr
