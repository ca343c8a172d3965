#pragma once
// FireFighterDestination: the spot the fire fighter on foot (or the remote-controlled truck) must
// reach. Its first frame aims the matching route drawer at it; a "Player" entry shows the role's
// button (or hands the remote truck's controls over), hides the fire fighter's route and
// deactivates the point, so it acts once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/fire/Actions.h"

namespace game {

class FireFighterDestination : public fr::Component {
 public:
  // Briefing of the remote truck's spray spot.
  static constexpr const char* RCTruckInstruction = "PRESS THE WATER BUTTON & EXTINGUISH THE FIRE!!!!";

  // The role this spot belongs to.
  Actions Action = Actions::FireFighter;
  // FireFighter only: the fire fighter is locked on the spot as for the axe.
  bool DisablePlayerMovement = false;
  // EnableRCTruck only: where the remote truck is held while it sprays.
  fr::Ref<fr::GameObject> RCTruckPoint;

  // FireFighter and AxeFireFighter: the fire fighter's route drawer targets this point and is
  // shown; EnableRCTruck: the remote truck's route drawer (when there is one) targets it.
  void OnStart() override;
  // A "Player" entry: see the class comment.
  void OnTriggerEnter(fr::Collider& other) override;

 private:
  // Hides the joystick and the sprint button and holds `player` on this spot.
  void LockPlayer(fr::GameObject& player);
};

}  // namespace game
