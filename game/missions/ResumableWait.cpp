/*
 * Runs a timed wait as a sequence on the owner and tells the newest sequence from stale ones by a
 * generation number. Start and Resume both go through Run, which sets a new due time.
 */
#include "game/missions/ResumableWait.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void ResumableWait::Start(fr::Component& owner, double seconds, std::function<void()> done) {
  done_ = std::move(done);
  waiting_ = true;
  Run(owner, seconds);
}

void ResumableWait::Suspend(const fr::Component& owner) {
  // Due at 12.0 and suspended at 9.5 leaves 2.5 s; a due time already past leaves 0, not a
  // negative wait.
  if (waiting_) timeLeft_ = std::max(0.0, dueTime_ - owner.time().time);
}

void ResumableWait::Resume(fr::Component& owner) {
  if (waiting_) Run(owner, timeLeft_);
}

void ResumableWait::Run(fr::Component& owner, double seconds) {
  dueTime_ = owner.time().time + seconds;
  owner.StartSequence(Wait(seconds, ++generation_));
}

fr::Sequence ResumableWait::Wait(double seconds, unsigned generation) {
  co_await fr::Wait(seconds);
  // A later Start or Resume replaced this wait.
  if (generation != generation_) co_return;
  // Cleared first, so running() is already false inside the done action.
  waiting_ = false;
  if (done_) done_();
}

}  // namespace game
