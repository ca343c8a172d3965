#pragma once
// LockFireFighter: a "Player" object entering its trigger turns to face Fire about the vertical
// axis and stands still (its rigid body becomes kinematic); a first-person walker's look camera
// is turned with it, since the walker keeps facing its look.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LockFireFighter : public fr::Component {
 public:
  // The fire the fire fighter faces.
  fr::Ref<fr::GameObject> Fire;

  // Turns the entering object to look at Fire (when set) and makes its rigid body kinematic.
  void OnTriggerEnter(fr::Collider& other) override;
};

}  // namespace game
