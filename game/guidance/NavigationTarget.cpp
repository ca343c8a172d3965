#include "game/guidance/NavigationTarget.h"

#include "game/missions/fire/GameManager.h"

namespace game {

void NavigationTarget::Register() {
  if (GameManager::Instance) GameManager::NavigationTarget = &gameObject();
}

}  // namespace game
