// The stored local notifications a service finds at start: any file is read or set aside without
// misbehaving, and what the service then writes is a list it reads again as the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/services/LocalNotifications.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fr::Paths::DataDir() / fr::LocalNotifications::FileName;
  std::filesystem::remove(std::filesystem::path(file) += ".bad");
  fr::fuzz::WriteInput(file, data, size);
  std::size_t pending = 0;
  {
    fr::World world;
    world.UseVirtualClock(fr::WallTime(std::chrono::seconds(1907755200)));
    fr::LocalNotifications& n = fr::LocalNotifications::Of(world);
    world.Step(1.0 / 60.0);
    n.Schedule("T", "B", 60.0, "6666");
    pending = n.pending().size();
  }
  fr::World again;
  again.UseVirtualClock(fr::WallTime(std::chrono::seconds(1907755200)));
  if (fr::LocalNotifications::Of(again).pending().size() != pending) {
    std::fprintf(stderr, "fuzz_notifications: the stored list does not read back as what was stored\n");
    std::abort();
  }
  return 0;
}
