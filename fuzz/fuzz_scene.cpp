// Scene files: any text given to the scene loader builds what it can and logs the rest.
#include <cstddef>
#include <cstdint>

#include "engine/data/SceneFile.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fr::fuzz::Text(data, size);
  fr::fuzz::BuildInFreshWorld([&](fr::World& world) { fr::SceneFile::LoadText(world, text, "fuzz.json"); });
  return 0;
}
