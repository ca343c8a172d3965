#pragma once
// Reading back everything a remote-configuration service holds, the way the game reads it.
namespace fr {
class RemoteConfigService;
}

namespace fr::fuzz {

// Registers a few defaults of each type (the game's keys mix with fuzzed ones).
void SetFuzzDefaults(RemoteConfigService& service);
// Reads every key as text, boolean and number, and the fetch times.
void ReadEverything(const RemoteConfigService& service);

}  // namespace fr::fuzz
