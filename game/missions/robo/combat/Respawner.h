#pragma once
// Respawner: each time its object is deactivated, the object moves one unit along its own up
// axis, so it comes back slightly raised when shown again.
#include "engine/core/Component.h"

namespace game {

class Respawner : public fr::Component {
 public:
  // Moves the object by its up axis × 1 (world units).
  void OnDisable() override;
};

}  // namespace game
