/*
 * Keeps the enemy count of a robot level and ends the fight. EnemyAI finds the active manager
 * through Instance and reports each death as its break-up begins, before the pieces fly.
 */
#include "game/missions/robo/combat/EnemyManager.h"

#include "engine/core/Log.h"
#include "game/core/MissionController.h"
#include "game/core/RobotCombat.h"

namespace game {

void EnemyManager::OnEnable() { Instance = this; }

void EnemyManager::OnDisable() {
  // Another manager may have taken Instance since; its entry must survive this one's shutdown.
  if (Instance.Get() == this) Instance.Reset();
}

void EnemyManager::EnemyActive(bool status) {
  for (const fr::Ref<fr::GameObject>& enemy : Enemies)
    if (fr::GameObject* o = enemy.Get()) o->SetActive(status);
}

void EnemyManager::RecalculateEnemies() {
  const int before = NumberOfEnemies--;
  // Starting from 2, the first call sees 2 and returns, the second sees 1 and ends the fight; a
  // further call sees 0 and does nothing.
  if (before != 1) return;
  if (OnlyKillEnemy) {
    if (MissionController* controller = MissionController::Of(MissionController::Kind::Robot))
      controller->LevelComplete();
    else
      fr::Log::Error("RoboModeManager Not Initialized");
    return;
  }
  if (RobotCombat* robot = RobotCombat::Current())
    robot->EnableSimpleFireFighter();
  else
    fr::Log::Error("RoboModeManager Not Initialized");
}

}  // namespace game
