#pragma once
// ResumableWait: a wait of game time run as a sequence of its owner component that survives the
// deactivation of the owner's object. Suspend (from the owner's OnDisable) keeps the time left;
// Resume (from OnEnable) waits out that time; at the end the done action runs once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

class ResumableWait {
 public:
  // Starts waiting `seconds` of game time, then `done` runs (a running wait is replaced).
  void Start(fr::Component& owner, double seconds, std::function<void()> done);
  // Keeps the time left of a running wait; the owner's deactivation has ended its sequence.
  void Suspend(const fr::Component& owner);
  // Goes on with a suspended wait for the time it had left.
  void Resume(fr::Component& owner);
  // True from Start until the done action has begun.
  bool running() const { return waiting_; }

 private:
  void Run(fr::Component& owner, double seconds);
  fr::Sequence Wait(double seconds, unsigned generation);

  std::function<void()> done_;
  bool waiting_ = false;
  double dueTime_ = 0.0;
  double timeLeft_ = 0.0;
  unsigned generation_ = 0;  // the newest sequence; older ones end without acting
};

}  // namespace game
