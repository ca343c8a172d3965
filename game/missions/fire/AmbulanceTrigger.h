#pragma once
// AmbulanceTrigger (robot missions): its first frame puts the robot mission controller's ambulance
// at AmbulancePoint; a "Player Robo" entry hands the ambulance over through that controller and
// shows OptionalObjectToEnable.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AmbulanceTrigger : public fr::Component {
 public:
  // Where the ambulance waits (it becomes this point's child).
  fr::Ref<fr::GameObject> AmbulancePoint;
  // Shown at the hand-over when set.
  fr::Ref<fr::GameObject> OptionalObjectToEnable;

  // Places the controller's ambulance at AmbulancePoint, activates it and parents it there.
  void OnStart() override;
  // A "Player Robo" entry: EnableAmbulanceControls on the robot mission controller, then
  // OptionalObjectToEnable shown.
  void OnTriggerEnter(fr::Collider& other) override;
};

}  // namespace game
