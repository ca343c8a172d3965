#pragma once
// LocomotionAnimation: picks the locomotion state of the Animator on its object from how fast the
// object moves over the ground (its world position, so a parent's controller moving it counts):
// "Idle" below walkSpeed, "Walk" below runSpeed, "Run" above, and "Carry" at any pace above
// walkSpeed while carrying is set. The speed is eased over about a tenth of a second so one
// uneven frame does not flip the state; a frozen game (no game time) changes nothing.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LocomotionAnimation : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // Ground speeds (m/s) from which the figure walks and runs.
  float walkSpeed = 0.4f;
  float runSpeed = 4.5f;
  // Arms held forward while moving (a rescued person, a tool).
  bool carrying = false;

  // ---- Run-time state ----

  // The eased ground speed of the last update (m/s).
  float groundSpeed = 0.0f;

  // The state for an eased speed and the carrying flag.
  std::string StateFor(float speed) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  glm::vec3 last_{0.0f};
  bool hasLast_ = false;
};

}  // namespace game
