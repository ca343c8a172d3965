// Answers of the web time service and the saved date texts of the timed rewards: reading never
// misbehaves, a time read from an answer lies within the years the clock holds, and a saved due
// time that reads back is exactly the text it would be written as.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/frontend/rewards/DailyRewardsCore.h"
#include "game/frontend/rewards/TimeBasedReward.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fr::fuzz::Text(data, size);
  for (const std::string& candidate : {text, game::DailyRewardsCore::CurrentDateTimeOf(text).value_or("")}) {
    for (int offset : {-720, 0, 60, 840}) {
      const auto local = game::DailyRewardsCore::ParseWorldClock(candidate, offset);
      if (local && (!fr::AddSeconds(*local, 0.0) || !fr::AddSeconds(*local, 86400.0 * 2))) {
        std::fprintf(stderr, "fuzz_web_time: %s reads as a time the clock cannot move by two days\n", candidate.c_str());
        std::abort();
      }
    }
  }
  if (const auto due = game::TimeBasedReward::ParseDateTimeText(text)) {
    if (game::TimeBasedReward::DateTimeText(*due) != text) {
      std::fprintf(stderr, "fuzz_web_time: the due time %s is not written back as it was read\n", text.c_str());
      std::abort();
    }
  }
  return 0;
}
