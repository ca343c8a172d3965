/*
 * Guides the player to a spot and, on arrival, changes the on-screen controls to suit the spot's
 * Action. OnStart aims a route drawer for the actions that use one; OnTriggerEnter does the work
 * of the action and then the closing steps shared by all of them. Both go through
 * GameManager::Instance, and log an error and stop when it is empty.
 */
#include "game/missions/fire/FireFighterDestination.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/guidance/RouteDrawer.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

namespace {
// Aims the route drawer on `navigator` at `target` when it has one.
void AimRoute(fr::GameObject& navigator, fr::GameObject* target) {
  if (RouteDrawer* route = navigator.GetComponent<RouteDrawer>()) route->SetTarget(target);
}
}  // namespace

void FireFighterDestination::OnStart() {
  // Other actions, PipeFireFighter among them, return before the manager is looked up, so they aim
  // no route and log no error here.
  if (Action != Actions::FireFighter && Action != Actions::AxeFireFighter && Action != Actions::EnableRCTruck) return;
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) {
    fr::Log::Error(layout::kNoGameManager);
    return;
  }
  if (Action == Actions::EnableRCTruck) {
    if (manager->RCTruckNavigator) AimRoute(*manager->RCTruckNavigator, &gameObject());
    return;
  }
  if (fr::GameObject* navigator = manager->FireFighterNavigator.Get()) {
    AimRoute(*navigator, &gameObject());
    navigator->SetActive(true);
  }
}

void FireFighterDestination::LockPlayer(fr::GameObject& player) {
  // Instance is used without a null test, so call this only once the manager is known to exist, as
  // OnTriggerEnter does.
  GameManager* manager = GameManager::Instance.Get();
  layout::SetActive(manager->CharacterJoystick, false);
  layout::SetActive(manager->CharacterSprintButton, false);
  layout::PlaceAt(&player, &gameObject());
}

void FireFighterDestination::OnTriggerEnter(fr::Collider& other) {
  if (!layout::IsTagged(other, Constants::PlayerTag)) return;
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) {
    fr::Log::Error(layout::kNoGameManager);
    return;
  }
  fr::GameObject& player = layout::EnteringObject(other);
  switch (Action) {
    case Actions::FireFighter:
      layout::SetActive(manager->SprayButton, true);
      if (DisablePlayerMovement) LockPlayer(player);
      break;
    case Actions::PipeFireFighter:
      layout::SetActive(manager->WaterButton, true);
      break;
    case Actions::AxeFireFighter:
      layout::SetActive(manager->AxeButton, true);
      LockPlayer(player);
      break;
    case Actions::EnableRCTruck:
      layout::SetActive(manager->RCCControlButtons, false);
      layout::SetActive(manager->RCTruckControls, true);
      if (fr::GameObject* truck = manager->RCTruck.Get()) {
        // The truck turns kinematic before it is placed, so physics forces cannot push it off the
        // spot.
        layout::SetKinematic(truck, true);
        layout::PlaceAt(truck, RCTruckPoint.Get());
      }
      manager->ShowBriefingOrFade(RCTruckInstruction);
      break;
    default:
      break;
  }
  // Runs for the actions the switch ignores too, so a player entry uses up the spot whatever its
  // Action.
  layout::SetActive(manager->FireFighterNavigator, false);
  gameObject().SetActive(false);
}

}  // namespace game
