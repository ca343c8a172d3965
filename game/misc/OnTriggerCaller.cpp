/*
 * Filters trigger entries by the player tag and invokes the bound event for matching ones.
 */
#include "game/misc/OnTriggerCaller.h"

#include "engine/physics/Collider.h"
#include "game/core/Constants.h"

namespace game {

void OnTriggerCaller::OnTriggerEnter(fr::Collider& other) {
  if (other.CompareTag(Constants::PlayerTag)) Action.Invoke();
}

}  // namespace game
