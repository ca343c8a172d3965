#pragma once
// A trigger inside a mission level that completes or fails the level when the player reaches it.
#include "engine/core/Component.h"

namespace game {

class LevelStateHandler : public fr::Component {
 public:
  enum class GameStateHandler { LevelComplete = 0, LevelFail = 1 };

  // What reaching the trigger does.
  GameStateHandler ActionToPerform = GameStateHandler::LevelComplete;

  // A collider tagged "Player" calls GameManager::LevelComplete or GameOver; other tags and a
  // missing mission controller ("GameManager Not Initialized") change nothing.
  void OnTriggerEnter(fr::Collider& other) override;
};

}  // namespace game
