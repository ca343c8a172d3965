#pragma once
// Rider: a character that boards a vehicle in a staged scene. Its three operations are called by
// scene content (events of the rider's animation).
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Rider : public fr::Component {
 public:
  // Seconds of game time between closing the door and leaving for level selection.
  static constexpr double LeaveDelay = 0.5;
  // Scale of the seated rider on every axis.
  static constexpr float SeatedScale = 0.8f;

  // Door animators; the first one whose object is active is used.
  std::vector<fr::Ref<fr::Animator>> Door;
  // Seat of the rider.
  fr::Ref<fr::GameObject> SitLocation;
  // Where the rider stands to open the door.
  fr::Ref<fr::GameObject> DoorLocation;

  // Plays "Open Door" on the first active door and moves the rider to DoorLocation (position and rotation).
  void OpenDoor();
  // Moves the rider to SitLocation and scales it to 0.8.
  void Sit();
  // Plays "Close Door" on the first active door; 0.5 s of game time later goes to "Level
  // Selection" through the loading scene.
  void CloseDoor();

  // The first door whose object is active, or nullptr.
  fr::Animator* ActiveDoor() const;
};

}  // namespace game
