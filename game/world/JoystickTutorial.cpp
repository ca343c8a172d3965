/*
 * Keeps Instance on the newest tutorial, even when an older one is destroyed later.
 */
#include "game/world/JoystickTutorial.h"

namespace game {

void JoystickTutorial::OnCreate() { Instance = this; }

void JoystickTutorial::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

}  // namespace game
