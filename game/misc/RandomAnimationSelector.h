#pragma once
// RandomAnimationSelector: gives the object's animator one of its animation-set overrides, drawn
// at random before the first frame and each time the object becomes active. The draw runs from 0
// up to, but not including, the last index (N − 1), so with two or more sets the last one is never
// chosen; with one set it is always that one.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RandomAnimationSelector : public fr::Component {
 public:
  // The animation-set overrides (at least one when the object has an animator).
  std::vector<std::shared_ptr<const fr::AnimatorOverrideController>> OverRiderController;
  // Run-time: the animator on the same object.
  fr::Ref<fr::Animator> Anim;

  // PlayRandomAnimation.
  void OnEnable() override;
  // PlayRandomAnimation.
  void OnStart() override;
  // Takes the animator (none: nothing), draws the index from the world's random source, logs
  // "Index Value:" with it and gives the animator that override; an empty list logs an error.
  void PlayRandomAnimation();
  // The index drawn for a list of `count` overrides: 0 ≤ index < max(count − 1, 1).
  static int DrawIndex(fr::Random& random, int count);
};

}  // namespace game
