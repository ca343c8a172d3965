#pragma once
// RefugeeCharacter: a person the robot picks up. Becoming active it briefs the player, puts the
// extinguisher away and becomes the active refugee (Instance); while a "Player Robo" collider is
// inside its trigger the controller's pick button shows. PickAction moves the person onto the
// robot, opens the next point and deactivates the refugee, which clears Instance.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RefugeeCharacter : public fr::Component {
 public:
  // Activated when the refugee is picked up (normally the drop-off point).
  fr::Ref<fr::GameObject> NextPoint;
  // The person model that is carried.
  fr::Ref<fr::GameObject> InjuredCharacter;
  // Briefing shown when the refugee becomes active.
  std::string RescueInstruction = "RESCUE THE CIVILIAN.";

  // The active refugee; missing once its object is deactivated or destroyed.
  static inline fr::Ref<RefugeeCharacter> Instance;

  // Briefing, spray button and fire display hidden, a playing extinguisher spray toggled off,
  // then Instance set to this refugee.
  void OnEnable() override;
  // Clears Instance when it holds this refugee.
  void OnDisable() override;
  // A "Player Robo" collider entering shows the pick button; leaving hides it.
  void OnTriggerEnter(fr::Collider& other) override;
  void OnTriggerExit(fr::Collider& other) override;

  // Button sound; InjuredCharacter becomes a child of `parent` at `point`'s position and rotation
  // (skipped, with an error line, when either is missing); NextPoint is activated; the refugee's
  // own object is deactivated.
  void PickAction(fr::GameObject* parent, fr::GameObject* point);
};

}  // namespace game
