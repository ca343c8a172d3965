#pragma once
// CarControl: a traffic car's handle on its mover; it takes the object's TrafficCar when created
// and has no behaviour of its own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {
class TrafficCar;
}

namespace game {

class CarControl : public fr::Component {
 public:
  // The traffic car mover of its object (missing when the object has none).
  fr::Ref<fr::TrafficCar> carMover;

  // Takes the object's TrafficCar.
  void OnCreate() override;
};

}  // namespace game
