/*
 * Squashes the bar to zero width, or does nothing when FillBar is unset.
 */
#include "game/misc/Filler.h"

namespace game {

void Filler::OnEnable() {
  if (FillBar) FillBar->transform().SetLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
}

}  // namespace game
