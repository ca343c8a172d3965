/*
 * Parses the options, builds a service of its own on the chosen directory and prints its values
 * without requesting a fetch.
 */
#include "game/core/RemoteConfigTool.h"

#include <filesystem>

#include "engine/data/Paths.h"
#include "engine/services/RemoteConfigService.h"
#include "game/core/RemoteValues.h"

namespace game {

int RunRemoteConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::filesystem::path dataDir = fr::Paths::DataDir();
  for (size_t i = 0; i < args.size(); ++i) {
    // A missing or empty directory falls through to the usage error; when the option is repeated,
    // the last one wins.
    if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty()) {
      dataDir = args[++i];
    } else {
      err << "usage: firerig remote-config [--data-dir DIR]\n";
      return 2;
    }
  }
  fr::RemoteConfigService service(dataDir);
  // The loop walks registered keys, so the defaults must be in place first.
  service.SetDefaults(RemoteValues::DefaultTable());
  for (const std::string& key : service.Keys()) {
    fr::RemoteConfigService::Value value = service.GetValue(key);
    const bool fetched = value.Source() == fr::RemoteConfigService::ValueSource::Fetched;
    out << key << '=' << value.AsText() << (fetched ? " (fetched)" : " (default)") << '\n';
  }
  return 0;
}

}  // namespace game
