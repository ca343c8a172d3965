#pragma once
// SetLookBool: sets a bool of a model's animator only where its state machine declares it, so
// the optional look parameters ("isShooting" of a soldier, "isCarried" of a refugee) cost no
// warning on models without them.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace game {

// True when `anim` has a state machine with the bool `name` and it was set to `value`.
inline bool SetLookBool(fr::Animator* anim, std::string_view name, bool value) {
  if (!anim || !anim->controller()) return false;
  for (const fr::AnimatorController::Parameter& p : anim->controller()->parameters())
    if (p.type == fr::AnimatorController::Parameter::Type::Bool && p.name == name) {
      anim->SetBool(name, value);
      return true;
    }
  return false;
}

}  // namespace game
