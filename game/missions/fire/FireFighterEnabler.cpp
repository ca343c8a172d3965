/*
 * Turns the activation of an object into a call on the GameManager, chosen by ActionToPerform. The
 * object is switched off afterwards even when no manager is found or the action is not handled, so
 * activating it again triggers a new attempt.
 */
#include "game/missions/fire/FireFighterEnabler.h"

#include "engine/core/Log.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

void FireFighterEnabler::OnEnable() {
  if (GameManager* manager = GameManager::Instance.Get()) {
    switch (ActionToPerform) {
      case Actions::EnableAmbulanceControls:
        manager->EnableAmbulanceControls(FireFighterPosition);
        break;
      case Actions::TruckControls:
        manager->EnableLadderConrols();
        break;
      case Actions::FireFighter:
        layout::SetActive(manager->SprayButton, true);
        manager->EnableFireFighter(FireFighterPosition, PickupPosition);
        break;
      default:
        break;
    }
  } else {
    fr::Log::Error(layout::kNoGameManager);
  }
  gameObject().SetActive(false);
}

}  // namespace game
