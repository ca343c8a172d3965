#pragma once
// A fresh application state for one test: a temporary folder holding the data, config and state folders
// and an application context of its own (saved progress in the data folder, empty settings, remote
// values made in the data folder). Worlds made with MakeWorld() share the context, so what one
// saves the next one reads; a world made plainly starts from a context of its own. The folders
// are restored and the temporary folder removed when the sandbox ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AppContext.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"

namespace fr::test {

class Sandbox {
 public:
  // `prefix` names the temporary folder (made unique per process and sandbox).
  explicit Sandbox(const std::string& prefix) {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          (prefix + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
    std::filesystem::create_directories(dir);
    Paths::SetDataDir(dir / "data");
    Paths::SetConfigDir(dir / "config");
    Paths::SetStateDir(dir / "state");
    Paths::SetCacheDir(dir / "cache");
  }
  virtual ~Sandbox() {
    app.reset();
    Paths::SetDataDir({});
    Paths::SetConfigDir({});
    Paths::SetStateDir({});
    Paths::SetCacheDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // A world on the sandbox's application context.
  std::unique_ptr<World> MakeWorld() const { return std::make_unique<World>(app); }
  // The context's settings and saved progress (opened in the data folder at first use).
  Settings& settings() const { return Settings::Of(*app); }
  PreferenceStore& prefs() const { return PreferenceStore::Of(*app); }

  std::filesystem::path dir;
  std::shared_ptr<AppContext> app = std::make_shared<AppContext>();
};

}  // namespace fr::test
