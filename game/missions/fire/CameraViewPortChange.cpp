/*
 * Swaps the camera's rectangle on activation and deactivation. The earlier rectangle is not
 * remembered, so EndCord alone decides what follows.
 */
#include "game/missions/fire/CameraViewPortChange.h"

namespace game {

void CameraViewPortChange::OnEnable() {
  if (fr::Camera* camera = cam.Get()) camera->rect = StartCord;
}

void CameraViewPortChange::OnDisable() {
  if (fr::Camera* camera = cam.Get()) camera->rect = EndCord;
}

}  // namespace game
