#pragma once
// The default vehicle sounds, synthesized (deterministic; made once and shared).
#include <memory>

#include "engine/audio/AudioClip.h"

namespace fr {

class VehicleSoundClips {
 public:
  // A seamless 1 s engine hum loop.
  static std::shared_ptr<const AudioClip> Engine();
  // A short mechanical clunk of a gear change.
  static std::shared_ptr<const AudioClip> Gear();
  // A seamless 1 s tyre squeal loop.
  static std::shared_ptr<const AudioClip> Skid();
  // A dull thump with rattle, about 0.6 s.
  static std::shared_ptr<const AudioClip> Crash();
};

}  // namespace fr
