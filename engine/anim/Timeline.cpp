/*
 * Moves a playhead along a fixed length, poses clips at the new time and then runs the event
 * callbacks the step passed over. The frame update picks a clock delta and hands it to Advance,
 * which splits it at loop ends. Callbacks may stop, seek or restart this same timeline; epoch_
 * changes when they do, and Advance then drops what was left of its step.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fr {
namespace {
constexpr int kMaxWrapsPerAdvance = 10000;
}

void Timeline::OnCreate() { WantUpdate(); }

void Timeline::OnEnable() {
  if (!playOnAwake) return;
  Stop();
  Play();
}

void Timeline::OnDisable() { Stop(); }

void Timeline::OnUpdate() {
  const Time& t = Component::time();
  Advance(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Timeline::Play() {
  // The fresh_ test keeps a SetTime to the very end in place: events at that time are still due,
  // so Play must not rewind.
  if (time_ >= std::max(0.0, duration) && !fresh_) {  // held at the end: start over
    time_ = 0.0;
    fresh_ = true;
    ++epoch_;
  }
  playing_ = true;
}

void Timeline::Pause() { playing_ = false; }

void Timeline::Stop() {
  playing_ = false;
  time_ = 0.0;
  fresh_ = true;
  ++epoch_;
}

void Timeline::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, std::max(0.0, duration));
  fresh_ = true;
  ++epoch_;
  PoseTracks();
}

void Timeline::AddEvent(double seconds, std::function<void()> fn) {
  if (fn) events_.push_back(Event{seconds, std::move(fn)});
}

void Timeline::AddTrack(GameObject* target, std::shared_ptr<const AnimationClip> clip, double start) {
  if (target && clip) tracks_.push_back(Track{Ref<GameObject>(target), std::move(clip), start});
}

void Timeline::PoseTracks() {
  for (const Track& t : tracks_)
    if (GameObject* o = t.target.Get(); o && o->IsAlive())
      t.clip->Apply(o->transform(), static_cast<float>(std::max(0.0, time_ - t.start)));
}

// Collects the events in (from, to] as copies first, since a callback may change events_. With
// steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires only in the first; inclusive adds one at
// exactly from. False tells Advance to stop.
bool Timeline::FireEvents(double from, double to, bool inclusive) {
  std::vector<std::pair<double, std::function<void()>>> due;
  for (const Event& e : events_)
    if ((inclusive ? e.time >= from : e.time > from) && e.time <= to) due.emplace_back(e.time, e.fn);
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [at, fn] : due) {
    const uint64_t before = epoch_;
    fn();
    if (epoch_ != before || !playing_ || !IsAlive()) return false;
  }
  return true;
}

void Timeline::Advance(double seconds) {
  if (!playing_ || !(seconds > 0.0)) return;
  const double length = std::max(0.0, duration);
  double remaining = seconds;
  // At 0.9 of a 1 second loop, a step of 0.3 runs 0.9 to 1, then 0 to 0.2. The cap bounds very
  // short loops; time beyond it is dropped.
  for (int wraps = 0; playing_ && wraps < kMaxWrapsPerAdvance; ++wraps) {
    const double from = time_;
    const double to = std::min(length, from + remaining);
    remaining -= to - from;
    const bool inclusive = fresh_;
    fresh_ = false;
    time_ = to;
    PoseTracks();
    if (!FireEvents(from, to, inclusive)) return;
    if (to < length) return;
    // The end was reached.
    switch (wrapMode) {
      case WrapMode::Hold: return;
      case WrapMode::None: Stop(); return;
      case WrapMode::Loop:
        if (length <= 0.0) return;  // an empty timeline holds instead of spinning
        time_ = 0.0;
        fresh_ = true;
        if (!(remaining > 0.0)) return;
        break;
    }
  }
}

}  // namespace fr
