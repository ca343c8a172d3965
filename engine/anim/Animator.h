#pragma once
// Plays the states of an AnimatorController on its object: one current state per layer, bool and
// trigger parameters, transitions, timed events per state, transform curves and root motion.
// It advances in OnUpdate with game time (or unscaled time) while active and enabled; each time it
// becomes enabled it restarts in the default states with default parameters (unless
// keepStateOnDisable), so a reactivated object plays its animation from the start again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Component.h"

namespace fr {

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  // Play's time argument that keeps a state already playing where it is.
  static constexpr float kKeepTime = -1.0f;

  // Designer fields.
  // When on, the layer-0 clip's root velocity moves the object (in its own axes).
  bool applyRootMotion = false;
  // Normal: game time (stops at time scale 0); UnscaledTime: ignores the time scale.
  UpdateMode updateMode = UpdateMode::Normal;
  // Multiplies the time every layer advances by; negative values count as 0.
  float speed = 1.0f;
  // Keeps states, times and parameters across a disable / enable.
  bool keepStateOnDisable = false;

  // Uses this state machine (and drops an override set); restarts in the default states.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Uses the override set in place of the controller: its base (when set) becomes the controller
  // and its clips replace the states' own; null removes the override. Restarts in the default states.
  void SetOverrideController(std::shared_ptr<const AnimatorOverrideController> overrides);
  const std::shared_ptr<const AnimatorOverrideController>& overrideController() const { return override_; }
  // Every layer back in its default state at time 0, parameters at their defaults, triggers clear.
  void Rebind();

  // Enters the state on its layer at `normalizedTime` (0..1 of its length). With kKeepTime a state
  // already playing continues and another starts at 0. An unknown state, a missing controller or
  // an inactive animator logs a warning and changes nothing (false).
  bool Play(std::string_view state, float normalizedTime = kKeepTime);

  // Parameters. With a controller only its declared parameters of the matching type can be set
  // (anything else logs a warning); without one any name is kept.
  void SetBool(std::string_view name, bool value);
  // False for unknown names.
  bool GetBool(std::string_view name) const;
  // Stays set until a transition uses it or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;

  // Events: fn runs in the advance in which the state's time reaches `seconds` (each loop, for
  // looping states). Bound per state name, whatever clip the state plays.
  using EventFn = std::function<void()>;
  void AddEvent(std::string_view state, float seconds, EventFn fn);
  // As AddEvent, at a fraction of the length of the clip the state plays when it is reached.
  void AddNormalizedEvent(std::string_view state, float normalizedTime, EventFn fn);
  // At the end of the state (normalized time 1).
  void AddEndEvent(std::string_view state, EventFn fn) { AddNormalizedEvent(state, 1.0f, std::move(fn)); }
  void ClearEvents(std::string_view state);
  void ClearAllEvents() { events_.clear(); }

  // The current state of a layer ("" without controller or for a layer that does not exist).
  std::string currentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  // Seconds into the current cycle of the layer's state.
  float stateTime(int layer = 0) const;
  // stateTime over the clip length, 0..1 (1 for a clip of length 0).
  float normalizedTime(int layer = 0) const;
  // Completed cycles of a looping state since it was entered.
  int loopCount(int layer = 0) const;
  // The clip the layer's state plays (the override's when it has one), or nullptr.
  const AnimationClip* currentClip(int layer = 0) const;

  // Advances every layer by `seconds` (times speed): transitions, time, events, curves, root
  // motion. OnUpdate calls it with the frame's delta of the update mode's clock.
  void Advance(double seconds);

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  struct Layer {
    std::string state;
    double time = 0.0;  // seconds into the current cycle
    int loops = 0;
    bool fresh = true;  // the next advance includes events at exactly `time`
  };
  struct Event {
    float time = 0.0f;
    bool normalized = false;
    EventFn fn;
  };

  const AnimationClip* ClipFor(const AnimatorController::State& state) const;
  void EnsureLayers();
  void EnterState(size_t layer, const AnimatorController::State& state);
  bool TakeTransition(size_t layer);
  // Seconds the layer advanced, or -1 when an event callback changed this animator.
  double AdvanceLayer(size_t layer, double seconds);
  bool FireEvents(const std::string& state, double from, double to, bool inclusive, double length);
  bool CheckParameter(std::string_view name, AnimatorController::Parameter::Type type) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const AnimatorOverrideController> override_;
  std::vector<Layer> layers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::set<std::string, std::less<>> triggers_;
  std::unordered_map<std::string, std::vector<Event>> events_;
  std::set<std::string, std::less<>> warnedClips_;  // clips whose missing track targets were logged
  uint64_t epoch_ = 0;  // changes whenever a state is entered or the animator is rebound
  bool bound_ = false;
};

}  // namespace fr
