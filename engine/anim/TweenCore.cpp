/*
 * Runs one tween: counts its clock through the delay, captures start values once, applies eased
 * progress and calls back at the end. Step does this frame by frame and Complete in one jump; both
 * go through Begin, so start values are read even when a jump skips the wait. A false from begin
 * or apply ends the tween as target lost.
 */
#include "engine/anim/TweenCore.h"

#include <algorithm>

namespace fr {

bool TweenCore::TargetLost() const {
  if (!hasTarget) return false;
  GameObject* o = target.Get();
  return !o || !o->IsAlive();
}

bool TweenCore::Begin() {
  if (started) return true;
  started = true;
  if (begin && !begin()) {
    LoseTarget();
    return false;
  }
  return true;
}

double TweenCore::Step(double scaledDelta, double unscaledDelta, bool forceUnscaled) {
  if (done() || paused) return -1.0;
  if (TargetLost()) {
    LoseTarget();
    return -1.0;
  }
  const double dt = std::max(0.0, (unscaled || forceUnscaled) ? unscaledDelta : scaledDelta);
  const double before = elapsed;
  elapsed += dt;
  if (elapsed < delay) return -1.0;
  if (!Begin()) return -1.0;
  const double t = duration > 0.0 ? std::min(1.0, (elapsed - delay) / duration) : 1.0;
  if (apply && !apply(EaseValue(ease, static_cast<float>(t)))) {
    LoseTarget();
    return -1.0;
  }
  if (t < 1.0) return -1.0;
  finished = true;
  const double used = std::max(0.0, TotalDuration() - before);
  // At 0.9 of 1 second, a delta of 0.3 uses 0.1, so 2/3 of the frame is left for a sequence's next
  // step.
  const double left = dt > 0.0 ? std::clamp((dt - used) / dt, 0.0, 1.0) : 1.0;
  elapsed = TotalDuration();
  if (onComplete) {
    auto fn = onComplete;  // the callback may replace it
    fn();
  }
  return left;
}

void TweenCore::Complete() {
  if (done()) return;
  if (TargetLost() || !Begin()) {
    LoseTarget();
    return;
  }
  if (apply && !apply(EaseValue(ease, 1.0f))) {
    LoseTarget();
    return;
  }
  finished = true;
  elapsed = TotalDuration();
  if (onComplete) {
    auto fn = onComplete;  // the callback may replace it
    fn();
  }
}

}  // namespace fr
