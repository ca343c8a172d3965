#pragma once
// Holds a screen's native-advert icons and hides them while a reward popup is up (and after:
// no native advert is ever displayed in this game).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class NativeIconHandler : public fr::Component {
 public:
  // The holder of the current screen, or none; set when created, cleared when deactivated.
  static inline fr::Ref<NativeIconHandler> Instance;

  // The icon objects.
  std::vector<fr::Ref<fr::GameObject>> NativeIcons;

  // Publishes Instance.
  void OnCreate() override;
  // Clears Instance when it is this holder (it is not set again on reactivation).
  void OnDisable() override;
  // Deactivates every icon whatever State says.
  void EnableAdIcons(bool State);
};

}  // namespace game
