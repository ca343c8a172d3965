#include "game/missions/fire/LockFireFighter.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/character/FirstPersonController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/Constants.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

void LockFireFighter::OnTriggerEnter(fr::Collider& other) {
  if (!layout::IsTagged(other, Constants::PlayerTag)) return;
  fr::GameObject& player = layout::EnteringObject(other);
  if (fr::GameObject* fire = Fire.Get()) {
    // Turned about the vertical axis only: a fire above or below the fighter does not tilt them.
    const glm::vec3 to = fire->transform().position() - player.transform().position();
    if (std::fabs(to.x) + std::fabs(to.z) > 1e-4f) {
      const float yaw = glm::degrees(std::atan2(to.x, to.z));
      player.transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
      // A walker that turns with its look camera would turn straight back: its look turns too.
      if (auto* walker = player.GetComponent<fr::FirstPersonController>())
        if (fr::FreeLookCamera* look = walker->lookCamera.Get()) look->SetLookAngle(yaw);
    }
  }
  if (fr::RigidBody* body = layout::EnteringBody(other)) body->SetKinematic(true);
}

}  // namespace game
