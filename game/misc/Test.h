#pragma once
// Test: a delayed activator. Delay seconds of game time after its first frame it switches Object
// on together with the vehicles' on-screen controls; Reload (bound in the scene) destroys Object
// and loads the current scene again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Test : public fr::Component {
 public:
  // Seconds of game time before EnableObject.
  float Delay = 1.5f;
  // The object to switch on.
  fr::Ref<fr::GameObject> Object;

  // Schedules EnableObject after Delay.
  void OnStart() override;
  // Activates Object and switches the vehicle controller's on-screen controls on.
  void EnableObject();
  // Destroys Object and loads the current scene again by its build index.
  void Reload();
};

}  // namespace game
