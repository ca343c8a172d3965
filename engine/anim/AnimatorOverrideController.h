#pragma once
// An override set: a controller's state machine with some states playing other clips (other
// lengths, curves, root velocities). Given to an animator, it replaces the animator's controller.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace fr {

class AnimatorOverrideController {
 public:
  std::string name;
  // The state machine used; null keeps the animator's current controller.
  std::shared_ptr<const AnimatorController> baseController;

  AnimatorOverrideController() = default;
  AnimatorOverrideController(std::string setName, std::shared_ptr<const AnimatorController> base)
      : name(std::move(setName)), baseController(std::move(base)) {}

  // The state of that name plays `clip` instead of its own (null removes the override).
  AnimatorOverrideController& Override(std::string_view stateName, std::shared_ptr<const AnimationClip> clip);
  // The state of that name plays a new clip of that length and loop flag.
  AnimatorOverrideController& Override(std::string_view stateName, float length, bool loop = false);
  // The replacing clip of a state, or nullptr when the state plays its own.
  const AnimationClip* FindClip(std::string_view stateName) const;
  size_t overrideCount() const { return clips_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace fr
