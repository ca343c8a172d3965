#include "game/missions/fire/LockFireFighter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Constants.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

void LockFireFighter::OnTriggerEnter(fr::Collider& other) {
  if (!layout::IsTagged(other, Constants::PlayerTag)) return;
  fr::GameObject& player = layout::EnteringObject(other);
  if (fr::GameObject* fire = Fire.Get()) player.transform().LookAt(fire->transform().position());
  if (fr::RigidBody* body = layout::EnteringBody(other)) body->SetKinematic(true);
}

}  // namespace game
