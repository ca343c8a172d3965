// Stored remote-config files: the input is the remote_config.json a service finds in the data
// folder at start; it is loaded or refused as malformed, and every value is read.
#include <cstddef>
#include <cstdint>

#include "engine/services/RemoteConfigService.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RemoteConfigFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = fr::fuzz::Scratch() / "store";
  static const bool made = std::filesystem::create_directories(folder);
  (void)made;
  fr::fuzz::WriteInput(folder / fr::RemoteConfigService::StoreFileName, data, size);
  fr::RemoteConfigService service(folder);
  fr::fuzz::SetFuzzDefaults(service);
  fr::fuzz::ReadEverything(service);
  return 0;
}
