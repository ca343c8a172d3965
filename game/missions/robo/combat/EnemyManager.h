#pragma once
// EnemyManager: the enemies of one robot level. It counts them down as they break up; the last
// one completes the level (OnlyKillEnemy) or turns the robot into a plain fire fighter.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EnemyManager : public fr::Component {
 public:
  // Enemies still to destroy; equal to the number of enemies in the level.
  int NumberOfEnemies = 0;
  // true: the last enemy completes the level; false: the robot then fights fires.
  bool OnlyKillEnemy = true;
  // The enemies, shown and hidden together.
  std::vector<fr::Ref<fr::GameObject>> Enemies;

  // The manager while it is active; missing once it is deactivated or destroyed.
  static inline fr::Ref<EnemyManager> Instance;

  // Publishes Instance (each time it becomes active).
  void OnEnable() override;
  // Clears Instance when it holds this manager.
  void OnDisable() override;

  // Shows or hides every listed enemy that still exists.
  void EnemyActive(bool status);
  // Counts one enemy down; the step from 1 to 0 ends the fight (level complete or fire fighting).
  void RecalculateEnemies();
};

}  // namespace game
