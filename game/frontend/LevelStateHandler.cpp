/*
 * Ends a mission level from a trigger: a collider with the player tag makes the current
 * GameManager complete or fail it.
 */
#include "game/frontend/LevelStateHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"

namespace game {

void LevelStateHandler::OnTriggerEnter(fr::Collider& other) {
  if (!other.CompareTag(Constants::PlayerTag)) return;
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) {
    fr::Log::Error("GameManager Not Initialized");
    return;
  }
  // Any value other than LevelFail completes the level.
  if (ActionToPerform == GameStateHandler::LevelFail)
    manager->GameOver();
  else
    manager->LevelComplete();
}

}  // namespace game
