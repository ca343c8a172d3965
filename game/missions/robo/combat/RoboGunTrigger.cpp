/*
 * Turns the fire button, key and pad into the hold flag of the robot's weapons. The flag is
 * written in every update, false included, so letting go of all inputs releases the trigger.
 */
#include "game/missions/robo/combat/RoboGunTrigger.h"

#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "engine/weapons/Weapon.h"
#include "game/core/RobotCombat.h"

namespace game {

void RoboGunTrigger::OnUpdate() {
  const RobotCombat* robot = RobotCombat::Current();
  bool held = robot && robot->FirePressed();
  // The bindings are read only when the on-screen button is not pressed, and they work without a
  // robot controller too.
  if (!held)
    if (const auto* input = world().GetSystem<fr::InputState>()) {
      const fr::InputBindings& keys = fr::InputBindings::Of(world());
      // The pad gives an analogue value, and it has to pass half travel to count as held.
      held = keys.KeyHeld(*input, fr::InputAction::Fire) || keys.PadValue(*input, fr::InputAction::Fire) > 0.5f;
    }
  Hold(held);
}

// Updates stop while disabled, so a held flag would otherwise stay set.
void RoboGunTrigger::OnDisable() { Hold(false); }

void RoboGunTrigger::Hold(bool held) {
  if (Weapons.empty()) {
    // Searched anew on each call, so weapons attached later are included.
    for (fr::Weapon* weapon : gameObject().GetComponentsInChildren<fr::Weapon>(true)) weapon->held = held;
    return;
  }
  for (const fr::Ref<fr::Weapon>& ref : Weapons)
    if (fr::Weapon* weapon = ref.Get()) weapon->held = held;
}

}  // namespace game
