#pragma once
// JoystickTutorial: holds the two hints of the first-time ladder tutorial. The ladder joystick
// shows and hides them and keeps the tutorial's progress in "LadderTutorial".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class JoystickTutorial : public fr::Component {
 public:
  // The hint that asks the player to drag to the right.
  fr::Ref<fr::GameObject> RightDragIndicator;
  // The hint that asks the player to drag upwards.
  fr::Ref<fr::GameObject> UpDragIndicator;

  // The scene's tutorial; set when it is created, cleared when it is destroyed.
  static inline fr::Ref<JoystickTutorial> Instance;

  // Publishes Instance.
  void OnCreate() override;
  // Clears Instance when it is still this one.
  void OnDestroy() override;
};

}  // namespace game
