#pragma once
// TrafficeHandler: decides in its first frame whether the level's traffic runs. Traffic runs
// only from the fifth level of a mode on (CurrentLevel 4 or more) and only on devices with more
// than 3000 MB of memory; otherwise every traffic object is removed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TrafficeHandler : public fr::Component {
 public:
  // The level's traffic objects.
  std::vector<fr::Ref<fr::GameObject>> TrafficObjects;

  // Most memory (MB) of a device that gets no traffic.
  static constexpr int kLowMemoryMB = 3000;
  // First zero-based level with traffic.
  static constexpr int kFirstTrafficLevel = 4;

  // Activates or removes every traffic object, as the header comment says.
  void OnStart() override;
};

}  // namespace game
