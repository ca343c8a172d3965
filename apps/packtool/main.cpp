// Builds a content pack file from prefab files:
//   firerig_pack OUT.pack "Asset Name=path/to/prefab.json" ...
// Each prefab must be valid JSON (the game's own nesting and size limits apply); the assets are
// stored under their names in the given order. Exit 0 when the pack was written, 1 otherwise.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JsonText.h"
#include "engine/services/AssetPackFile.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: firerig_pack OUT.pack \"Asset Name=prefab.json\" ...\n";
    return 1;
  }
  std::vector<std::pair<std::string, std::string>> assets;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "firerig_pack: \"" << arg << "\" is not NAME=FILE\n";
      return 1;
    }
    std::string text, error;
    nlohmann::json doc;
    if (!fr::ReadTextFile(arg.substr(eq + 1), text, error) || !fr::ParseJsonText(text, doc, error)) {
      std::cerr << "firerig_pack: " << arg.substr(eq + 1) << ": " << error << "\n";
      return 1;
    }
    assets.emplace_back(arg.substr(0, eq), std::move(text));
  }
  const std::string bytes = fr::AssetPackFile::Encode(assets);
  if (bytes.empty()) {
    std::cerr << "firerig_pack: asset names must be unique and not empty\n";
    return 1;
  }
  const std::filesystem::path out = argv[1];
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  const std::filesystem::path temp = out.string() + ".tmp";
  std::ofstream file(temp, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::cerr << "firerig_pack: cannot write " << temp << "\n";
    return 1;
  }
  std::filesystem::rename(temp, out);
  return 0;
}
