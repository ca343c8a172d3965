/*
 * Runs a controller's state machine on one object. OnUpdate passes the clock's delta to Advance,
 * which layer by layer tries a transition, moves the state's time, fires the events passed on the
 * way, applies root motion, tries a second transition and samples the clip's curves. The
 * controller is shared and only read here; states, times, parameter values and events belong to
 * the animator. Callbacks may call back into it, and epoch_ tells the running advance that a state
 * was entered or everything was rebound.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {
namespace {
// Bounds the wrap loop in AdvanceLayer: a 0.001 s looping clip and a 1 s delta need about 1000
// passes. Time left after the last permitted pass is dropped.
constexpr int kMaxWrapsPerAdvance = 10000;
}

void Animator::OnCreate() { WantUpdate(); }

void Animator::OnEnable() {
  // bound_ is false until the first Rebind, so layers and default parameters get set up then even
  // with keepStateOnDisable on.
  if (!keepStateOnDisable || !bound_) Rebind();
}

void Animator::OnUpdate() {
  const Time& t = time();
  Advance(updateMode == UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  override_.reset();
  Rebind();
}

void Animator::SetOverrideController(std::shared_ptr<const AnimatorOverrideController> overrides) {
  override_ = std::move(overrides);
  if (override_ && override_->baseController) controller_ = override_->baseController;
  Rebind();
}

// Event bindings and warnedClips_ outlive a rebind, while layers and parameters are rebuilt.
// Raising epoch_ stops a FireEvents call further up the stack when a callback lands here.
void Animator::Rebind() {
  bound_ = true;
  ++epoch_;
  layers_.clear();
  bools_.clear();
  triggers_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters())
    if (p.type == AnimatorController::Parameter::Type::Bool) bools_[p.name] = p.defaultValue;
  EnsureLayers();
}

// Adds just the missing layers, so running ones keep their state and time if the shared controller
// has gained layers. A layer without a default state gets an empty name.
void Animator::EnsureLayers() {
  if (!controller_) return;
  const size_t n = static_cast<size_t>(controller_->layerCount());
  while (layers_.size() < n) {
    Layer layer;
    if (const auto* s = controller_->DefaultState(static_cast<int>(layers_.size()))) layer.state = s->name;
    layers_.push_back(std::move(layer));
  }
}

const AnimationClip* Animator::ClipFor(const AnimatorController::State& state) const {
  if (override_)
    if (const AnimationClip* c = override_->FindClip(state.name)) return c;
  return state.clip.get();
}

void Animator::EnterState(size_t layer, const AnimatorController::State& state) {
  layers_[layer] = Layer{state.name, 0.0, 0, true};
  ++epoch_;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  const std::string who = gameObject().name;
  if (!controller_) {
    Log::Warning("Animator on " + who + " has no controller: Play(\"" + std::string(state) + "\") ignored");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("Animator on " + who + " is not active: Play(\"" + std::string(state) + "\") ignored");
    return false;
  }
  const AnimatorController::State* s = controller_->FindState(state);
  if (!s) {
    Log::Warning("Animator on " + who + ": state \"" + std::string(state) + "\" does not exist");
    return false;
  }
  EnsureLayers();
  const size_t index = static_cast<size_t>(s->layer);
  // Returns before EnterState, so epoch_ stays unchanged and an advance in progress carries on.
  if (normalizedTime < 0.0f && layers_[index].state == s->name) return true;
  EnterState(index, *s);
  if (normalizedTime > 0.0f) {
    const AnimationClip* clip = ClipFor(*s);
    const double length = clip ? std::max(0.0f, clip->length) : 0.0;
    double t = normalizedTime * length;
    // On a 2 s clip a normalizedTime of 1.25 gives 2.5 s: a looping clip wraps to 0.5, another
    // stops at 2. Exactly 1 puts a looping clip back at 0.
    if (clip && clip->loop && length > 0.0)
      t = std::fmod(t, length);
    else
      t = std::min(t, length);
    layers_[index].time = t;
  }
  return true;
}

bool Animator::CheckParameter(std::string_view name, AnimatorController::Parameter::Type type) const {
  if (!controller_) return true;
  const auto* p = controller_->FindParameter(name);
  if (p && p->type == type) return true;
  const char* kind = type == AnimatorController::Parameter::Type::Bool ? "bool" : "trigger";
  Log::Warning("Animator on " + gameObject().name + ": " + kind + " parameter \"" + std::string(name) +
               "\" does not exist");
  return false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!CheckParameter(name, AnimatorController::Parameter::Type::Bool)) return;
  auto it = bools_.find(name);
  if (it != bools_.end())
    it->second = value;
  else
    bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
  if (!CheckParameter(name, AnimatorController::Parameter::Type::Trigger)) return;
  triggers_.emplace(std::string(name));
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::GetTrigger(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

void Animator::AddEvent(std::string_view state, float seconds, EventFn fn) {
  if (!fn) return;
  events_[std::string(state)].push_back(Event{seconds, false, std::move(fn)});
}

void Animator::AddNormalizedEvent(std::string_view state, float normalizedTime, EventFn fn) {
  if (!fn) return;
  events_[std::string(state)].push_back(Event{normalizedTime, true, std::move(fn)});
}

void Animator::ClearEvents(std::string_view state) { events_.erase(std::string(state)); }

std::string Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return "";
  return layers_[static_cast<size_t>(layer)].state;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].state == state;
}

float Animator::stateTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  return static_cast<float>(layers_[static_cast<size_t>(layer)].time);
}

float Animator::normalizedTime(int layer) const {
  const AnimationClip* clip = currentClip(layer);
  if (!clip) return 0.0f;
  if (clip->length <= 0.0f) return 1.0f;
  return static_cast<float>(layers_[static_cast<size_t>(layer)].time / clip->length);
}

int Animator::loopCount(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[static_cast<size_t>(layer)].loops;
}

const AnimationClip* Animator::currentClip(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  const auto* s = controller_->FindState(layers_[static_cast<size_t>(layer)].state);
  return s ? ClipFor(*s) : nullptr;
}

// Transitions are tried in the order they were added and the first that passes wins, so at most
// one is taken per call.
bool Animator::TakeTransition(size_t layer) {
  const std::string current = layers_[layer].state;
  for (const auto& t : controller_->transitions()) {
    const auto* to = controller_->FindState(t.to);
    if (!to || static_cast<size_t>(to->layer) != layer) continue;
    // An empty from skips the state already playing, whereas a transition with the same from and
    // to can restart it.
    if (t.from.empty() ? t.to == current : t.from != current) continue;
    // A wrap sets time back near 0, so a completed loop counts as having reached the exit time.
    // With exitTime 0.8 on a 1 s loop, going from 0.7 to 1.1 leaves time 0.1 and loops 1, which
    // passes.
    if (t.hasExitTime && layers_[layer].loops == 0 && normalizedTime(static_cast<int>(layer)) < t.exitTime) continue;
    bool pass = true;
    for (const auto& c : t.conditions) {
      switch (c.kind) {
        case AnimatorController::Condition::Kind::Trigger: pass = GetTrigger(c.parameter); break;
        case AnimatorController::Condition::Kind::IsTrue: pass = GetBool(c.parameter); break;
        case AnimatorController::Condition::Kind::IsFalse: pass = !GetBool(c.parameter); break;
      }
      if (!pass) break;
    }
    if (!pass) continue;
    // Triggers are used up after all conditions have held, so a failed attempt leaves them set.
    // Layers handled later no longer see a trigger consumed here.
    for (const auto& c : t.conditions)
      if (c.kind == AnimatorController::Condition::Kind::Trigger) ResetTrigger(c.parameter);
    EnterState(layer, *to);
    return true;
  }
  return false;
}

// Fires the events in (from, to], or [from, to] when inclusive, so one on the border of two steps
// runs once. Returns false when a callback entered a state, rebound, disabled or destroyed the
// animator, dropping the events still due.
bool Animator::FireEvents(const std::string& state, double from, double to, bool inclusive, double length) {
  auto it = events_.find(state);
  if (it == events_.end()) return true;
  // Callbacks are copied out first because one may add or clear events and so change the list
  // being walked.
  std::vector<std::pair<double, EventFn>> due;
  for (const Event& e : it->second) {
    const double at = e.normalized ? e.time * length : e.time;
    if ((inclusive ? at >= from : at > from) && at <= to) due.emplace_back(at, e.fn);
  }
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [at, fn] : due) {
    const uint64_t before = epoch_;
    fn();
    if (epoch_ != before || !IsAlive() || !isActiveAndEnabled()) return false;
  }
  return true;
}

double Animator::AdvanceLayer(size_t layer, double seconds) {
  const auto* s = controller_->FindState(layers_[layer].state);
  if (!s) return 0.0;
  const AnimationClip* clip = ClipFor(*s);
  const double length = clip ? std::max(0.0f, clip->length) : 0.0;
  const bool loop = clip && clip->loop && length > 0.0;
  const double d = seconds * std::max(0.0f, s->speed);
  if (!(d > 0.0)) return 0.0;
  const std::string state = s->name;  // `s` may not survive an event callback

  if (!loop) {
    Layer& l = layers_[layer];
    // A clip of length 0 gets past this once while fresh: from and to are both 0, which fires its
    // start and end events.
    if (!l.fresh && l.time >= length) return 0.0;
    const double from = std::min(l.time, length);
    const double to = std::min(length, from + d);
    const bool inclusive = l.fresh;
    // Stored before the callbacks run, so they read the new time and a Play of theirs is not
    // overwritten.
    l.time = to;
    l.fresh = false;
    if (!FireEvents(state, from, to, inclusive, length)) return -1.0;
    return to - from;
  }

  double remaining = d;
  double advanced = 0.0;
  for (int wraps = 0; remaining > 0.0 && wraps < kMaxWrapsPerAdvance; ++wraps) {
    // Looked up again on each pass, since a callback's Play can grow layers_ through EnsureLayers
    // without changing epoch_.
    Layer& l = layers_[layer];
    if (l.time >= length) l.time = 0.0;
    const double from = l.time;
    const double step = std::min(remaining, length - from);
    const double to = from + step;
    const bool inclusive = l.fresh;
    // With length 1, time 0.7 and 0.5 to go, the first pass runs 0.7 to 1 and wraps, the second 0
    // to 0.2. Setting fresh on the wrap lets an event at 0 fire in the new cycle.
    const bool wrap = to >= length;
    l.time = wrap ? 0.0 : to;
    l.fresh = wrap;
    if (wrap) ++l.loops;
    remaining -= step;
    advanced += step;
    if (!FireEvents(state, from, to, inclusive, length)) return -1.0;
  }
  return advanced;
}

void Animator::Advance(double seconds) {
  // A zero delta ends here, so transitions wait and triggers stay set while game time is stopped.
  if (!controller_ || !(seconds > 0.0)) return;
  EnsureLayers();
  const double scaled = seconds * std::max(0.0f, speed);
  for (size_t i = 0; i < layers_.size(); ++i) {
    TakeTransition(i);
    const double advanced = AdvanceLayer(i, scaled);
    if (advanced < 0.0) return;  // an event changed this animator; its new state runs next frame
    // advanced is clip time with both speeds applied, and is cut short at the end of a non-looping
    // clip. This must precede the second TakeTransition, or currentClip could be the next state's.
    if (i == 0 && applyRootMotion && advanced > 0.0) {
      if (const AnimationClip* clip = currentClip(0); clip && clip->rootVelocity != glm::vec3(0.0f))
        transform().Translate(transform().rotation() * (clip->rootVelocity * static_cast<float>(advanced)));
    }
    TakeTransition(i);
    // Later layers write over the values of earlier ones, and a position curve on the root
    // replaces root motion. A finished clip keeps being applied at its last time.
    if (const AnimationClip* clip = currentClip(static_cast<int>(i)); clip && !clip->tracks.empty()) {
      if (!clip->Apply(transform(), static_cast<float>(layers_[i].time)) && !warnedClips_.contains(clip->name)) {
        warnedClips_.insert(clip->name);
        Log::Error("Animator on " + gameObject().name + ": clip \"" + clip->name +
                   "\" animates an object that does not exist");
      }
    }
  }
}

}  // namespace fr
