#include "game/world/PickupScript.h"

#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"

namespace game {

void PickupScript::OnTriggerEnter(fr::Collider& other) {
  if (!other.CompareTag(Constants::PlayerTag)) return;
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  switch (CameraMode) {
    case CameraModes::TPS:
      // The carried extinguisher, and the pickup away at once (its marker stays).
      if (ShowSprayButton) {
        gm->PickTPSExtinguisher();
        GameManager::SetActive(gm->AxeButton, false);
      }
      DisablePickup();
      return;
    case CameraModes::FPS:
      // The tool's button; with both flags the axe wins.
      if (ShowSprayButton) {
        GameManager::SetActive(gm->SprayButton, true);
        GameManager::SetActive(gm->AxeButton, false);
      }
      if (ShowAxeButton) {
        GameManager::SetActive(gm->AxeButton, true);
        GameManager::SetActive(gm->SprayButton, false);
      }
      if (fr::MapItem* marker = MapIndicator.Get()) marker->Remove();
      Invoke([this] { DisablePickup(); }, FpsDeactivationDelay);
      return;
  }
  // Any other view value: nothing.
}

void PickupScript::DisablePickup() { gameObject().SetActive(false); }

}  // namespace game
