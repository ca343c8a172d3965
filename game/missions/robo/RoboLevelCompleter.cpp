/*
 * Turns the robot's arrival in a trigger into mission success by handing over to RoboModeManager.
 */
#include "game/missions/robo/RoboLevelCompleter.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Constants.h"
#include "game/missions/robo/RoboModeManager.h"

namespace game {

void RoboLevelCompleter::OnTriggerEnter(fr::Collider& other) {
  if (!other.CompareTag(Constants::RoboTag)) return;
  // Kinematic first, so physics forces no longer move the body while the mission ends; this
  // happens even without a controller.
  if (fr::RigidBody* body = other.attachedRigidbody()) body->SetKinematic(true);
  if (RoboModeManager* manager = RoboModeManager::Instance.Get())
    manager->LevelComplete();
  else
    fr::Log::Error("RoboModeManager Not Initialized");
}

}  // namespace game
