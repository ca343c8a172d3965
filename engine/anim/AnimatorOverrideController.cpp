/*
 * Keeps replacement clips by state name, which the animator asks for before a state's own clip;
 * names are not checked against baseController.
 */
#include "engine/anim/AnimatorOverrideController.h"

namespace fr {

AnimatorOverrideController& AnimatorOverrideController::Override(std::string_view stateName,
                                                                 std::shared_ptr<const AnimationClip> clip) {
  // Null erases instead of being stored, so nullptr from FindClip means no override and
  // overrideCount counts real replacements.
  if (clip)
    clips_[std::string(stateName)] = std::move(clip);
  else
    clips_.erase(std::string(stateName));
  return *this;
}

AnimatorOverrideController& AnimatorOverrideController::Override(std::string_view stateName, float length,
                                                                 bool loop) {
  return Override(stateName, std::make_shared<AnimationClip>(std::string(stateName), length, loop));
}

const AnimationClip* AnimatorOverrideController::FindClip(std::string_view stateName) const {
  auto it = clips_.find(std::string(stateName));
  return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace fr
