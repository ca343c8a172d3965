// settings.json: any file is loaded or refused as malformed, and every value it holds is read
// through each typed accessor the game uses.
#include <cstddef>
#include <cstdint>

#include "engine/data/Settings.h"
#include "engine/services/ServiceSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fr::fuzz::Scratch() / "settings.json";
  fr::fuzz::WriteInput(file, data, size);
  fr::Settings settings;
  settings.LoadFile(file);
  const nlohmann::json doc = nlohmann::json::parse(fr::fuzz::Text(data, size), nullptr, false);
  if (doc.is_object()) {
    for (const auto& [key, value] : doc.items()) {
      settings.GetString(key);
      settings.GetBool(key, false);
      settings.GetInt(key, 0);
      settings.GetDouble(key, 0.0);
      fr::ServiceSettings::Bool(settings, key, false);
      fr::ServiceSettings::Seconds(settings, key, 1.0);
      fr::ServiceSettings::Text(settings, key, "");
    }
  }
  return 0;
}
