#pragma once
// Target: an objective marked by the off-screen indicator overlay (an edge arrow while it is off
// screen, a box over it on screen, and the distance text). It is the overlay's IndicatorTarget
// under the game's field names, and the last one started is Target::Instance.
#include "engine/core/Ref.h"
#include "engine/minimap/IndicatorTarget.h"

namespace game {

class Target : public fr::IndicatorTarget {
 public:
  // The target that started last.
  static inline fr::Ref<Target> Instance;

  void OnStart() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.Get() == this) Instance.Reset();
  }
};

}  // namespace game
