#pragma once
// MiscObjectHandler: a refugee drop-off point. A "Player Robo" entry hides the carried person,
// shows the rescued person (or the next refugee), plays "Stop Upper" on the robot, briefs the
// next step and switches the point off. Vehicles tagged "Player" are ignored.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MiscObjectHandler : public fr::Component {
 public:
  // Shown at the drop-off (the rescued person at the safe place, or the next refugee).
  fr::Ref<fr::GameObject> ObjectToEnable;
  // Shown as well when set.
  fr::Ref<fr::GameObject> OptionalObjectToEnable;
  // Hidden at the drop-off (normally the carried person).
  fr::Ref<fr::GameObject> ObjectToDisable;
  // Hidden as well when set.
  fr::Ref<fr::GameObject> OptionalObjectToDisable;
  // Briefing shown after the drop-off.
  std::string NextInstruction = "PICK UP THE NEXT CIVILIAN!";

  // The drop-off, once; the point's object is deactivated at its end.
  void OnTriggerEnter(fr::Collider& other) override;
};

}  // namespace game
