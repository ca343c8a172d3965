/*
 * Handles the robot's arrival at a drop-off point: swaps the scene objects, then stops the
 * upper-body animation and shows the next instruction.
 */
#include "game/missions/robo/refugees/MiscObjectHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/core/RobotCombat.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

void MiscObjectHandler::OnTriggerEnter(fr::Collider& other) {
  // Drops a contact that still arrives after the point was switched off, which keeps the drop-off
  // to one run.
  if (!isActiveAndEnabled() || !layout::IsTagged(other, Constants::RoboTag)) return;
  // Hiding comes first, so an object listed on both sides ends up shown.
  layout::SetActive(ObjectToDisable, false);
  layout::SetActive(OptionalObjectToDisable, false);
  layout::SetActive(ObjectToEnable, true);
  layout::SetActive(OptionalObjectToEnable, true);
  if (RobotCombat* robot = RobotCombat::Current()) {
    if (fr::GameObject* body = robot->RobotObject())
      if (auto* anim = body->GetComponentInChildren<fr::Animator>()) anim->Play(Constants::StopUpperAnimation);
    robot->ShowInstruction(NextInstruction);
  } else {
    // Without a controller the swap above still stands and the point still switches off.
    fr::Log::Error("RoboModeManager Not Initialized");
  }
  gameObject().SetActive(false);
}

}  // namespace game
