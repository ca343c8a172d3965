// Prefab files: the input is a prefab file that is instantiated as the game does at run time
// (from its path, so the prefabs it names are the shipped ones).
#include <cstddef>
#include <cstdint>

#include "engine/data/Prefabs.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fr::fuzz::Scratch() / "FuzzPrefab.json";
  fr::fuzz::WriteInput(file, data, size);
  fr::fuzz::BuildInFreshWorld([&](fr::World& world) { fr::Prefabs::Instantiate(world, file.string()); });
  return 0;
}
