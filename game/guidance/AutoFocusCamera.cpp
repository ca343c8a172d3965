#include "game/guidance/AutoFocusCamera.h"

#include "game/missions/fire/GameManager.h"

namespace game {

void AutoFocusCamera::AdjustCamera() {
  if (GameManager* gm = GameManager::Instance.Get()) gm->AdjustCamera(Distance, Height);
}

}  // namespace game
