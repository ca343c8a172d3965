// Saved date texts (ISO 8601): parsing never misbehaves, and a parsed instant written back out
// reads again as the same instant.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/WallClock.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = fr::ParseIso8601(fr::fuzz::Text(data, size));
  if (!parsed) return 0;
  const std::string written = fr::FormatIso8601Utc(parsed->utc);
  const auto again = fr::ParseIso8601(written);
  // Written texts carry whole seconds, so compare at that grain.
  const auto seconds = [](fr::WallTime t) { return std::chrono::floor<std::chrono::seconds>(t); };
  if (!again || seconds(again->utc) != seconds(parsed->utc) || again->offsetMinutes != 0) {
    std::fprintf(stderr, "fuzz_date: %s does not read back as the instant it was written from\n", written.c_str());
    std::abort();
  }
  return 0;
}
