#pragma once
// The shared state behind Tween and TweenSequence handles, driven by a TweenSystem or by the
// sequence it belongs to. Engine-internal: game code uses the handles.
#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fr {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Advances by the frame delta of its clock (unscaled when `unscaled` or forceUnscaled). Returns
  // the fraction (0..1) of the frame left over when it finished in this call, else a negative value.
  virtual double Step(double scaledDelta, double unscaledDelta, bool forceUnscaled);
  // Jumps to the end: final value, then the completion callback. Nothing when already over.
  virtual void Complete();
  // Seconds from start to end (delay included).
  virtual double TotalDuration() const { return delay + duration; }

  // Finished, killed or its target lost.
  bool done() const { return finished || killed; }
  // True once a target was set and that object is destroyed (or being destroyed).
  bool TargetLost() const;

  double duration = 0.0;
  double delay = 0.0;
  Ease ease = Ease::Linear;
  bool unscaled = false;
  bool paused = false;
  std::function<void()> onComplete;
  // Called once when the delay is over (captures start values); false ends the tween silently.
  std::function<bool()> begin;
  // Called with the eased progress; false ends the tween silently.
  std::function<bool(float)> apply;
  Ref<GameObject> target;
  bool hasTarget = false;

  double elapsed = 0.0;
  bool started = false;
  bool finished = false;
  bool killed = false;
  bool targetLost = false;
  bool embedded = false;  // a step of a sequence, no longer driven on its own

 protected:
  // Marks the tween killed because its target went away.
  void LoseTarget() {
    killed = true;
    targetLost = true;
  }
  bool Begin();
};

}  // namespace fr
