#include "game/guidance/FireArrow.h"

#include "engine/core/World.h"

namespace game {

void FireArrow::Aim() {
  if (!ObjectToLookAt) {
    // The tag search runs only while the arrow has no fire.
    if (fr::GameObject* fire = world().FindWithTag(TagToLookAt)) ObjectToLookAt = fire;
    else return;
  }
  const glm::vec3 at = ObjectToLookAt->transform().position();
  if (glm::distance(at, transform().position()) > 1e-4f) transform().LookAt(at);
}

}  // namespace game
