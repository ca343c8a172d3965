#pragma once
// The settings and controls Tween and TweenSequence share. A handle is a cheap shared reference:
// copies control the same tween; a default-made handle controls nothing.
#include <functional>
#include <memory>

#include "engine/anim/TweenCore.h"

namespace fr {

template <class Derived>
class TweenHandle {
 public:
  // Runs on unscaled time (keeps going at time scale 0) instead of game time.
  Derived& SetUnscaled(bool on = true) {
    if (core_) core_->unscaled = on;
    return self();
  }
  // Waits this long (on its clock) before starting; start values are read when the wait ends.
  Derived& SetDelay(double seconds) {
    if (core_) core_->delay = seconds > 0.0 ? seconds : 0.0;
    return self();
  }
  // Called once when it reaches its end (not when killed or when its target is lost).
  Derived& OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return self();
  }
  // Ends silently (no callback) as soon as `object` is destroyed.
  Derived& SetTarget(GameObject* object) {
    if (core_) {
      core_->target = Ref<GameObject>(object);
      core_->hasTarget = object != nullptr;
    }
    return self();
  }
  Derived& Pause() {
    if (core_) core_->paused = true;
    return self();
  }
  Derived& Play() {
    if (core_) core_->paused = false;
    return self();
  }
  // Stops it for good; with complete, first jumps to the end and runs the completion callback.
  void Kill(bool complete = false) {
    if (!core_) return;
    if (complete) core_->Complete();
    core_->killed = true;
  }
  // Not yet finished, killed or ended by a lost target.
  bool IsActive() const { return core_ && !core_->done(); }
  // Ran to its end.
  bool IsComplete() const { return core_ && core_->finished; }
  // Active and not paused.
  bool IsPlaying() const { return IsActive() && !core_->paused; }
  // Seconds from start to end, delay included (0 for an empty handle).
  double Duration() const { return core_ ? core_->TotalDuration() : 0.0; }
  bool valid() const { return core_ != nullptr; }
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  Derived& self() { return static_cast<Derived&>(*this); }
  std::shared_ptr<TweenCore> core_;
};

}  // namespace fr
