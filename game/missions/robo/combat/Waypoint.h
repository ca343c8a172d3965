#pragma once
// Waypoint: a path marker of the crowd and traffic system; it hides its own renderer in its first
// frame, so markers are visible only while a level is edited.
#include "engine/core/Component.h"

namespace game {

class Waypoint : public fr::Component {
 public:
  // Disables the object's own MeshRenderer when it has one.
  void OnStart() override;
};

}  // namespace game
