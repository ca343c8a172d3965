#pragma once
// Marks a button that takes the player out of the game: pressing it raises
// Constants::InAppPressed, so coming back shows no app-open advert.
#include "engine/core/Component.h"

namespace game {

class OpenAppHandle : public fr::Component {
 public:
  // Adds AdHandle to the click listeners of the button on this object (nothing without one).
  void OnStart() override;
  // Raises Constants::InAppPressed.
  void AdHandle();
};

}  // namespace game
