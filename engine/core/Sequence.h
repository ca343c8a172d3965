#pragma once
// Timed sequences: C++20 coroutines that a component runs over several frames.
//   fr::Sequence Blink() { co_await fr::Wait(2.0); ...; co_await fr::NextFrame(); }
// A sequence may co_await another Sequence; the inner one runs to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace fr {

class Scheduler;

// Names a running sequence; stale ids are ignored.
struct SequenceId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const SequenceId&) const = default;
};

class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;  // set when started or awaited
    SequenceId root;                 // the outermost sequence this frame belongs to
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame to the caller (the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().scheduler = parent.promise().scheduler;
    handle_.promise().root = parent.promise().root;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// What a suspended sequence waits for.
enum class WaitKind { GameTime, RealTime, NextFrame, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> predicate;
};

// Internal: parks the awaiting coroutine in its scheduler.
void ParkSequence(Sequence::Handle leaf, WaitRequest request);

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { ParkSequence(h, std::move(request)); }
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed (halted while the time scale is 0).
inline WaitAwaiter Wait(double seconds) { return {{WaitKind::GameTime, seconds, {}}}; }
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) { return {{WaitKind::RealTime, seconds, {}}}; }
// Resumes in the next frame's sequence step.
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}}}; }
// Resumes at the end of this frame, before deferred destroys and scene switches.
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, {}}}; }
// Resumes in the first sequence step (from the next frame on) in which pred() is true.
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {{WaitKind::Until, 0.0, std::move(pred)}}; }

}  // namespace fr
