/*
 * Applies drag moves to the selected truck's ladder pivot, found afresh on each call through the
 * mission controller, and undoes the turn on disable.
 */
#include "game/frontend/DragRotate.h"

#include "engine/core/Time.h"
#include "engine/data/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/world/TruckAdOns.h"

namespace game {
namespace {

// Null when no truck is selected, when it has no TruckAdOns or when that has no pivot.
fr::GameObject* LadderPivot(GameManager& manager) {
  fr::GameObject* truck = manager.SelectedCharacter.Get();
  TruckAdOns* addOns = truck ? truck->GetComponent<TruckAdOns>() : nullptr;
  return addOns ? addOns->LadderCamPivot.Get() : nullptr;
}

}  // namespace

void DragRotate::Turn() {
  if (fr::PreferenceStore::Of(world()).GetInt(Constants::LadderTutorialKey, 0) != 2) return;
  GameManager* manager = GameManager::Instance.Get();
  fr::GameObject* pivot = manager ? LadderPivot(*manager) : nullptr;
  if (!pivot) return;
  const glm::vec3 angles =
      TurnAngles(transform().up(), rotationSpeed, static_cast<float>(time().deltaTime), DragDirection);
  fr::Transform& target = pivot->transform();
  // Multiplying on the right adds the turn in the pivot's own frame, on top of earlier moves.
  target.SetLocalRotation(target.localRotation() * fr::Transform::QuatFromEuler(angles));
}

void DragRotate::OnDisable() {
  // Unsubscribes first, even when there is no controller and the rest is skipped.
  DragListener::OnDisable();
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) return;
  if (fr::GameObject* pivot = LadderPivot(*manager))
    pivot->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (fr::Image* button = manager->LadderWaterButton.Get()) {
    button->SetSprite(manager->LadderWaterButtonUnPressed);
    button->gameObject().SetActive(false);
  }
}

}  // namespace game
