#pragma once
// Tweens, waits and calls run one after another as one tween:
//   TweenSequence(world).Append(Tweens::Move(t, a, 0.4).SetEase(Ease::OutBack))
//                       .Append(Tweens::Move(t, b, 0.3)).SetUnscaled().OnComplete(arrive);
// An appended tween stops running on its own and starts when the step before it ends (reading its
// start values then), with the time left over from that step. The sequence joins its world's
// tweens at the first Append and starts in the next frame. When a step's target is destroyed the
// whole sequence ends silently. A step runs on unscaled time when it or the sequence is unscaled.
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"

namespace fr {

class World;

class TweenSequence : public TweenHandle<TweenSequence> {
 public:
  // A sequence of `world` (which must outlive the first Append).
  explicit TweenSequence(World& world);

  // Adds a step; a tween that is over, already a step elsewhere, or this sequence itself logs an
  // error and is not added.
  TweenSequence& Append(const Tween& step);
  TweenSequence& Append(const TweenSequence& step);
  // Adds a wait of `seconds`.
  TweenSequence& AppendInterval(double seconds);
  // Adds a call that takes no time.
  TweenSequence& AppendCallback(std::function<void()> fn);
  // Steps added so far.
  size_t stepCount() const;

 private:
  TweenSequence& AppendCore(const std::shared_ptr<TweenCore>& step);
};

}  // namespace fr
