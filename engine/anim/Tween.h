#pragma once
// A handle to one running tween (made by Tweens::Move, Tweens::Value, ...):
//   Tweens::Move(coin, target, 0.4).SetEase(Ease::OutBack).SetUnscaled().OnComplete(pay);
// It starts by itself in the next frame of its world; settings made right after creation apply.
#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"

namespace fr {

class Tween : public TweenHandle<Tween> {
 public:
  // Controls nothing.
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}

  // The curve from start to end value (Linear unless set).
  Tween& SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
  }
  // Seconds run so far on its clock (delay included).
  double Elapsed() const { return core_ ? core_->elapsed : 0.0; }
};

}  // namespace fr
