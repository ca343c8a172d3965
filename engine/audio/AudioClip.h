#pragma once
// A sound as mono float samples; clips are synthesized at start-up (the game ships no audio files).
#include <memory>
#include <string>
#include <vector>

namespace fr {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  std::vector<float> samples;  // mono, -1..1

  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace fr
