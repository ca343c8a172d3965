#pragma once
// Owns every running sequence. Sleeping sequences sit in timer queues keyed by wake time, so
// they cost nothing per frame; ready ones resume in the order they went to sleep.
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/Sequence.h"

namespace fr {

class Component;
struct Time;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Takes ownership and runs it until its first wait; returns an id even if it already ended.
  SequenceId Start(Sequence sequence, Component* owner);
  // Destroys the sequence (right away, or after it returns when it is the one running).
  void Stop(SequenceId id);
  bool IsRunning(SequenceId id) const;
  // Sequences that are not finished.
  size_t RunningCount() const { return running_; }

  // Marks the start of a world frame; a sequence parked during or after frame F resumes in F+1 at the earliest.
  void BeginFrame(int64_t frame) { frame_ = frame; }
  // Reads game time and real time from here for every wait.
  void SetClock(const Time* time) { time_ = time; }
  // Resumes every sequence whose wait is over (game time, real time, next frame, condition).
  // A sequence never resumes in the same frame step in which it went to sleep.
  void ResumeReady();
  // Resumes the sequences waiting for the end of this frame.
  void ResumeEndOfFrame();

  void Park(Sequence::Handle leaf, WaitRequest request);

 private:
  struct Slot {
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    uint32_t generation = 1;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct Parked {
    double wake;
    uint64_t order;
    int64_t frame;
    SequenceId id;
    bool operator>(const Parked& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
  };
  struct Polled {
    uint64_t order;
    int64_t frame;
    SequenceId id;
    std::function<bool()> predicate;
  };
  using TimerQueue = std::priority_queue<Parked, std::vector<Parked>, std::greater<Parked>>;

  Slot* Find(SequenceId id);
  const Slot* Find(SequenceId id) const;
  void Resume(SequenceId id);
  void Free(SequenceId id);
  void PopReady(TimerQueue& queue, double now, std::vector<Parked>& ready);

  std::vector<Slot> slots_{Slot{}};
  std::vector<uint32_t> free_;
  TimerQueue gameTimers_, realTimers_;
  std::vector<Parked> nextFrame_, endOfFrame_;
  std::vector<Polled> polled_;
  uint64_t order_ = 0;
  int64_t frame_ = -1;
  size_t running_ = 0;
  const Time* time_ = nullptr;
};

}  // namespace fr
