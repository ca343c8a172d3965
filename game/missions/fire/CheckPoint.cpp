/*
 * Passes trigger entries by player-tagged colliders on to the parent chain, which alone decides
 * what is shown next; the point itself keeps no record of progress.
 */
#include "game/missions/fire/CheckPoint.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

void CheckPoint::OnTriggerEnter(fr::Collider& other) {
  if (!layout::IsTagged(other, Constants::PlayerTag)) return;
  Checkpoints* chain = Parent.Get();
  if (!chain) {
    fr::Log::Error("Parent Not Assigned in CheckPoint " + gameObject().name + "!!!");
    return;
  }
  chain->PointReached();
}

}  // namespace game
