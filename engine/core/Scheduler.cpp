/*
 * Resumes coroutines until their next wait and keeps them queued by kind of wait until they are
 * due. Start stores the root handle in a slot and resumes it; Park records the suspended leaf and
 * queues the sequence's id, stamped with the current frame; ResumeReady and ResumeEndOfFrame pass
 * due ids back to Resume. Queues hold ids, not handles, so entries of a freed sequence fail the
 * generation check in Find. BeginFrame has to advance the frame number before ResumeReady, or
 * entries parked earlier still count as too young.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fr {

void Sequence::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled, so that its type can select the message.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Sequence ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Sequence ended by an exception");
  }
}

void ParkSequence(Sequence::Handle leaf, WaitRequest request) {
  Scheduler* s = leaf.promise().scheduler;
  if (s) s->Park(leaf, std::move(request));
}

Scheduler::~Scheduler() {
  for (auto& slot : slots_)
    if (slot.used && slot.root) slot.root.destroy();
}

Scheduler::Slot* Scheduler::Find(SequenceId id) {
  // Slot 0 is a placeholder that Start never hands out.
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return (s.used && s.generation == id.generation) ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::Find(SequenceId id) const {
  return const_cast<Scheduler*>(this)->Find(id);
}

SequenceId Scheduler::Start(Sequence sequence, Component* owner) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  Slot& slot = slots_[index];
  slot.root = h;
  slot.leaf = h;
  slot.owner = owner;
  slot.used = true;
  slot.running = false;
  slot.stopRequested = false;
  SequenceId id{index, slot.generation};
  h.promise().scheduler = this;
  h.promise().root = id;
  ++running_;
  if (owner) owner->sequences_.push_back(id);
  // Runs last because the sequence may park, or end and be freed, inside this call, and both need
  // the slot, promise and owner already filled in.
  Resume(id);
  return id;
}

void Scheduler::Stop(SequenceId id) {
  Slot* slot = Find(id);
  if (!slot) return;
  if (slot->running)
    slot->stopRequested = true;  // destroyed as soon as it suspends
  else
    Free(id);
}

bool Scheduler::IsRunning(SequenceId id) const {
  const Slot* s = Find(id);
  return s && !s->stopRequested;
}

void Scheduler::Free(SequenceId id) {
  Slot* slot = Find(id);
  if (!slot) return;
  // The slot is emptied and its generation raised before destroy(), which runs the destructors of
  // the coroutine's locals; if one of them calls Stop with this id, Find no longer matches it.
  Sequence::Handle root = slot->root;
  Component* owner = slot->owner;
  slot->root = {};
  slot->leaf = {};
  slot->owner = nullptr;
  slot->used = false;
  if (++slot->generation == 0) slot->generation = 1;
  free_.push_back(id.index);
  --running_;
  if (owner) std::erase(owner->sequences_, id);
  if (root) root.destroy();
}

void Scheduler::Resume(SequenceId id) {
  Slot* slot = Find(id);
  if (!slot || slot->stopRequested) {
    if (slot) Free(id);
    return;
  }
  slot->running = true;
  std::coroutine_handle<> leaf = slot->leaf;
  leaf.resume();
  slot = &slots_[id.index];  // slots_ may have grown while it ran
  slot->running = false;
  // The root decides whether the sequence is over, since the leaf resumed above can be a different
  // handle.
  if (slot->stopRequested || slot->root.done()) Free(id);
}

void Scheduler::Park(Sequence::Handle leaf, WaitRequest request) {
  SequenceId id = leaf.promise().root;
  Slot* slot = Find(id);
  if (!slot) return;
  slot->leaf = leaf;
  Parked p{0.0, order_++, frame_, id};
  switch (request.kind) {
    case WaitKind::GameTime:
      // Wake times are absolute: a 2.5 second wait begun at time 10 wakes at 12.5. Without a clock
      // the current time counts as 0.
      p.wake = (time_ ? time_->time : 0.0) + request.seconds;
      gameTimers_.push(p);
      break;
    case WaitKind::RealTime:
      p.wake = (time_ ? time_->realtimeSinceStartup : 0.0) + request.seconds;
      realTimers_.push(p);
      break;
    case WaitKind::NextFrame: nextFrame_.push_back(p); break;
    case WaitKind::EndOfFrame: endOfFrame_.push_back(p); break;
    case WaitKind::Until: polled_.push_back(Polled{p.order, p.frame, id, std::move(request.predicate)}); break;
  }
}

void Scheduler::PopReady(TimerQueue& queue, double now, std::vector<Parked>& ready) {
  std::vector<Parked> tooYoung;
  while (!queue.empty() && queue.top().wake <= now) {
    Parked p = queue.top();
    queue.pop();
    if (!Find(p.id)) continue;
    if (p.frame >= frame_)
      tooYoung.push_back(p);  // went to sleep this frame: earliest wake is next frame
    else
      ready.push_back(p);
  }
  // Put back only after the loop; pushed back inside it, a due entry would return to the top and
  // be popped again without end.
  for (auto& p : tooYoung) queue.push(p);
}

void Scheduler::ResumeReady() {
  std::vector<Parked> ready;
  std::vector<Parked> pending;
  pending.swap(nextFrame_);
  for (auto& p : pending) {
    if (p.frame >= frame_)
      nextFrame_.push_back(p);
    else
      ready.push_back(p);
  }
  PopReady(gameTimers_, time_ ? time_->time : 0.0, ready);
  PopReady(realTimers_, time_ ? time_->realtimeSinceStartup : 0.0, ready);
  std::vector<Polled> polled;
  // Moved aside first, because a predicate could start a sequence that parks in polled_ while the
  // loop runs.
  polled.swap(polled_);
  for (auto& p : polled) {
    if (!Find(p.id)) continue;
    if (p.frame < frame_ && p.predicate && p.predicate())
      ready.push_back(Parked{0.0, p.order, p.frame, p.id});
    else
      polled_.push_back(std::move(p));
  }
  // Restores parking order across the different queues: a timer parked as order 4 resumes before a
  // next-frame wait parked as order 7, although the latter was gathered first.
  std::sort(ready.begin(), ready.end(), [](const Parked& a, const Parked& b) { return a.order < b.order; });
  // A sequence resumed here may stop a later one in the list; Resume then finds no slot and skips
  // it.
  for (auto& p : ready) Resume(p.id);
}

void Scheduler::ResumeEndOfFrame() {
  // Sequences that wait for the end of the frame again resume at the end of the next frame.
  std::vector<Parked> waiting;
  // No frame check applies here, unlike in ResumeReady, so a wait begun earlier in this frame ends
  // in this same frame.
  waiting.swap(endOfFrame_);
  for (auto& p : waiting) Resume(p.id);
}

}  // namespace fr
