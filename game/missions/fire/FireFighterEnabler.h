#pragma once
// FireFighterEnabler: a hand-over that happens as soon as its object becomes active (typically
// activated by a fire that was put out), after which it deactivates itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/fire/Actions.h"

namespace game {

class FireFighterEnabler : public fr::Component {
 public:
  // The role handed over: EnableAmbulanceControls, TruckControls or FireFighter (others do nothing).
  Actions ActionToPerform = Actions::FireFighter;
  // Start point of the role.
  fr::Ref<fr::GameObject> FireFighterPosition;
  // Where the extinguisher pickup is placed (FireFighter only).
  fr::Ref<fr::GameObject> PickupPosition;

  // Hands ActionToPerform over through the fire mission controller, then deactivates the object.
  void OnEnable() override;
};

}  // namespace game
