#pragma once
// A director: plays a fixed-length timeline of events and animation tracks on its object.
// With playOnAwake it starts from 0 each time it becomes enabled (so deactivating and
// reactivating its object restarts it); it stops when disabled.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace fr {

class Timeline : public Component {
 public:
  // Hold: stays at the end, still playing; Loop: starts over; None: stops and rewinds to 0.
  enum class WrapMode { Hold, Loop, None };
  enum class UpdateMode { GameTime, UnscaledTime };

  // Designer fields.
  double duration = 1.0;
  bool playOnAwake = true;
  WrapMode wrapMode = WrapMode::Hold;
  UpdateMode updateMode = UpdateMode::GameTime;

  // Plays from the current time (from 0 after Stop or when the end of a Hold timeline was reached).
  void Play();
  // Keeps the time; Play continues.
  void Pause();
  // Not playing, time 0.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the timeline (hides Component::time(); use world().time() for the clocks).
  double time() const { return time_; }
  // Jumps to a time (clamped to 0..duration) and poses the tracks; no events fire.
  void SetTime(double seconds);

  // fn runs in the advance in which the time reaches `seconds` (each loop with WrapMode Loop).
  void AddEvent(double seconds, std::function<void()> fn);
  void ClearEvents() { events_.clear(); }
  // Poses `target` (and its descendants by the clip's paths) with `clip` from timeline time `start`.
  void AddTrack(GameObject* target, std::shared_ptr<const AnimationClip> clip, double start = 0.0);

  // Advances a playing timeline by `seconds`; OnUpdate calls it with the update mode's delta.
  void Advance(double seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  struct Event {
    double time;
    std::function<void()> fn;
  };
  struct Track {
    Ref<GameObject> target;
    std::shared_ptr<const AnimationClip> clip;
    double start;
  };
  bool FireEvents(double from, double to, bool inclusive);
  void PoseTracks();

  std::vector<Event> events_;
  std::vector<Track> tracks_;
  double time_ = 0.0;
  bool playing_ = false;
  bool fresh_ = true;   // the next advance includes events at exactly time_
  uint64_t epoch_ = 0;  // changes on Play from the start, Stop and SetTime
};

}  // namespace fr
