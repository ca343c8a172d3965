#pragma once
// Checkpoints: the chain of checkpoints that leads the truck through a level, one point shown at
// a time in route order. Needs at least two points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Checkpoints : public fr::Component {
 public:
  // The chain of the level being played; set in its first frame, cleared when it is destroyed
  // while it is still this one.
  static inline fr::Ref<Checkpoints> Instance;

  // The checkpoint objects, in route order.
  std::vector<fr::Ref<fr::GameObject>> Points;
  // Index of the point shown now.
  int CurrentIndex = 0;

  // True once a "Player" object reached the last point: the chain has led the truck all the way.
  bool Completed() const { return completed_; }

  // Registers as Instance, starts at point 0 (not completed) and shows it.
  void OnStart() override;
  // Clears Instance when it is still this chain.
  void OnDestroy() override;

  // A "Player" object reached the point shown: before the last point the next one is shown, the
  // direction arrow aimed at it and the point passed hidden; at the last point (which stays shown)
  // the arrow is aimed at the parking point of the level (or the robot-mode parking point).
  void PointReached();

 private:
  bool completed_ = false;
};

}  // namespace game
