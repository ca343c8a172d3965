/*
 * Plays steps in order inside one core, which the tween system or an outer sequence drives like a
 * plain tween. A Step call runs the current step and, when that ends within the frame, passes the
 * unused fraction on to the next. Appending marks a core embedded so that the system lets go of
 * it, and the first append registers the sequence itself. Steps run callbacks that may kill the
 * sequence, so the loops check done() again after them.
 */
#include "engine/anim/TweenSequence.h"

#include <algorithm>
#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {

class SequenceCore final : public TweenCore, public std::enable_shared_from_this<SequenceCore> {
 public:
  explicit SequenceCore(World& world) : world_(world) {}

  double Step(double scaledDelta, double unscaledDelta, bool forceUnscaled) override {
    if (done() || paused) return -1.0;
    if (TargetLost()) {
      LoseTarget();
      return -1.0;
    }
    const bool u = unscaled || forceUnscaled;
    double left = 1.0;  // fraction of the frame not yet used
    if (!started) {
      const double dt = std::max(0.0, u ? unscaledDelta : scaledDelta);
      if (elapsed + dt < delay) {
        elapsed += dt;
        return -1.0;
      }
      // With delay 0.5, 0.4 elapsed and a delta of 0.2, 0.1 lies past the delay, so half the frame
      // goes to the steps.
      left = dt > 0.0 ? (elapsed + dt - delay) / dt : 1.0;
      elapsed = delay;
      started = true;
    }
    while (current_ < steps_.size()) {
      // The copy keeps the step usable while its callbacks append more steps, which may reallocate
      // steps_.
      std::shared_ptr<TweenCore> step = steps_[current_];
      if (!step->done()) {
        const double r = step->Step(scaledDelta * left, unscaledDelta * left, u);
        if (step->targetLost) {
          LoseTarget();
          return -1.0;
        }
        if (done()) return -1.0;  // a callback killed the sequence
        if (!step->done()) return -1.0;
        // Fractions multiply: half the frame left, then a step that leaves half of its share,
        // gives a quarter. A step killed before finishing returns a negative value and leaves the
        // share as it was.
        if (r >= 0.0) left *= r;
      } else if (step->targetLost) {
        LoseTarget();
        return -1.0;
      }
      ++current_;
    }
    finished = true;
    if (onComplete) {
      auto fn = onComplete;
      fn();
    }
    return left;
  }

  void Complete() override {
    if (done()) return;
    started = true;
    while (current_ < steps_.size()) {
      std::shared_ptr<TweenCore> step = steps_[current_];
      // Does nothing for a step already over, so a killed step is passed without its callback.
      step->Complete();
      if (step->targetLost || TargetLost()) {
        LoseTarget();
        return;
      }
      if (done()) return;
      ++current_;
    }
    finished = true;
    if (onComplete) {
      auto fn = onComplete;
      fn();
    }
  }

  double TotalDuration() const override {
    double total = delay;
    for (auto& s : steps_) total += s->TotalDuration();
    return total;
  }

  // Searches nested sequences too: if B already holds A, appending B to A would make a loop that
  // TotalDuration would follow without end.
  bool Contains(const TweenCore* core) const {
    if (core == this) return true;
    for (auto& s : steps_) {
      if (s.get() == core) return true;
      if (auto* inner = dynamic_cast<const SequenceCore*>(s.get()); inner && inner->Contains(core)) return true;
    }
    return false;
  }

  void AddStep(std::shared_ptr<TweenCore> step) {
    step->embedded = true;
    steps_.push_back(std::move(step));
    if (!registered_) {
      registered_ = true;
      // shared_from_this needs an owning shared_ptr, which MakeSequenceCore creates.
      TweenSystem::Of(world_).Add(shared_from_this());
    }
  }

  size_t stepCount() const { return steps_.size(); }


 private:
  World& world_;
  bool registered_ = false;
  std::vector<std::shared_ptr<TweenCore>> steps_;
  size_t current_ = 0;
};

std::shared_ptr<TweenCore> MakeSequenceCore(World& world) { return std::make_shared<SequenceCore>(world); }

}  // namespace

TweenSequence::TweenSequence(World& world) : TweenHandle(MakeSequenceCore(world)) {}

TweenSequence& TweenSequence::AppendCore(const std::shared_ptr<TweenCore>& step) {
  auto* seq = static_cast<SequenceCore*>(core_.get());
  if (seq->done()) {
    Log::Error("TweenSequence: steps cannot be appended to a sequence that is over");
    return *this;
  }
  if (!step || step->done() || step->embedded) {
    Log::Error("TweenSequence: a finished tween or a step of another sequence cannot be appended");
    return *this;
  }
  if (auto* inner = dynamic_cast<SequenceCore*>(step.get()); inner && inner->Contains(seq)) {
    Log::Error("TweenSequence: a sequence cannot contain itself");
    return *this;
  }
  seq->AddStep(step);
  return *this;
}

TweenSequence& TweenSequence::Append(const Tween& step) { return AppendCore(step.core()); }

TweenSequence& TweenSequence::Append(const TweenSequence& step) { return AppendCore(step.core()); }

TweenSequence& TweenSequence::AppendInterval(double seconds) {
  auto wait = std::make_shared<TweenCore>();
  wait->duration = seconds > 0.0 ? seconds : 0.0;
  return AppendCore(wait);
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
  auto call = std::make_shared<TweenCore>();
  // With no duration, this finishes in the call that reaches it, even on a zero delta, and hands
  // the whole share on.
  call->onComplete = std::move(fn);
  return AppendCore(call);
}

size_t TweenSequence::stepCount() const { return static_cast<const SequenceCore*>(core_.get())->stepCount(); }

}  // namespace fr
