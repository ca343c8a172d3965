#pragma once
// AIFire: a fire that burns down by itself over TimeToExtinguish seconds of game time, shrinking
// as it goes. In the physics step in which its time runs out it straightens the listed ladders and
// destroys the listed objects, once; after that it stops stepping.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AIFire : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // Scaled to the remaining time fraction (not clamped: zero or slightly below at the end).
  fr::Ref<fr::GameObject> ObjectToShrink;
  // Their local rotation is set to identity when the fire is out.
  std::vector<fr::Ref<fr::GameObject>> LaddersToReset;
  // Destroyed when the fire is out.
  std::vector<fr::Ref<fr::GameObject>> ObjectToDestroy;
  // Burn-down time in seconds of game time.
  float TimeToExtinguish = 10.0f;

  // ---- Run-time state ----

  // Seconds left.
  float CurrentTime = 0.0f;
  // Set once the fire has burnt down and its end steps ran.
  bool IsExtinguished = false;

  // Opts in to physics steps.
  AIFire();
  // Starts the burn-down with the full time.
  void OnStart() override;
  // Lowers the time left by one step, shrinks the fire and runs the end steps when it is used up.
  void OnPhysicsStep() override;

 private:
  // Steps taken since the start; the time left is derived from it so no rounding piles up.
  int64_t steps_ = 0;
};

}  // namespace game
