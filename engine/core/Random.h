#pragma once
// The one seedable random source of a world. The same seed gives the same sequence on every
// machine (own xoshiro128** generator and own range mapping, no library distributions).
#include <array>
#include <cstdint>

namespace fr {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // The generator's state, for a recording; SetState(State()) continues the same sequence
  // (an all-zero state, which the generator cannot leave, is ignored).
  std::array<uint32_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void SetState(const std::array<uint32_t, 4>& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) return;
    for (int i = 0; i < 4; ++i) s_[i] = state[i];
  }

  uint32_t NextU32();
  // Uniform in [0, 1).
  double Value();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);

 private:
  uint64_t seed_ = 1;
  uint32_t s_[4]{};
};

}  // namespace fr
