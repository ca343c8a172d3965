#pragma once
// The game's background music: short multi-track loops (drums, bass, chords, lead) sequenced and
// synthesized in code. The same call gives the same samples every time.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace fr {

class MusicSynth {
 public:
  // Loops 1..3 ("music1".."music3"), each eight whole bars that wrap without a seam (note tails of
  // the last bar sound over the first); any other number gives nullptr.
  static std::shared_ptr<AudioClip> Loop(int number);
};

}  // namespace fr
