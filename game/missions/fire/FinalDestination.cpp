/*
 * Ends the level on the first player entry; reached_ is set before the body is frozen and the
 * level completed, so a repeated entry returns early.
 */
#include "game/missions/fire/FinalDestination.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Constants.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

void FinalDestination::OnTriggerEnter(fr::Collider& other) {
  if (reached_ || !layout::IsTagged(other, Constants::PlayerTag)) return;
  reached_ = true;
  if (fr::RigidBody* body = layout::EnteringBody(other)) body->SetKinematic(true);
  layout::CompleteLevel();
}

}  // namespace game
