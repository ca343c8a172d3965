/*
 * Pushes this object's world rotation onto the target in the frame updates requested by OnCreate.
 */
#include "game/misc/RotationMatcher.h"

namespace game {

void RotationMatcher::OnCreate() { WantUpdate(); }

void RotationMatcher::OnUpdate() {
  if (ObjectToMatch) ObjectToMatch->transform().SetRotation(transform().rotation());
}

}  // namespace game
