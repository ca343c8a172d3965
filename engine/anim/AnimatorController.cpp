/*
 * Builds and looks up the description an Animator runs: states, a default state per layer,
 * parameters and transitions. States sit in a vector in the order they were added, stateIndex_
 * maps a name to its position, and AddState keeps both in step with defaults_. The transition
 * shorthands fill a Transition and hand it to AddTransition. State names in transitions are stored
 * unchecked; the animator looks them up when it tries them, so states may be added after the
 * transitions that use them.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace fr {

AnimatorController& AnimatorController::AddState(std::string_view stateName, float length, bool loop, int layer) {
  return AddState(stateName, std::make_shared<AnimationClip>(std::string(stateName), length, loop), layer);
}

AnimatorController& AnimatorController::AddState(std::string_view stateName,
                                                 std::shared_ptr<const AnimationClip> clip, int layer) {
  if (layer < 0) layer = 0;
  if (!clip) clip = std::make_shared<AnimationClip>(std::string(stateName), 0.0f, false);
  State state{std::string(stateName), layer, std::move(clip), 1.0f};
  auto it = stateIndex_.find(state.name);
  // A replaced state keeps its position, so its index entry stays valid.
  if (it != stateIndex_.end()) {
    states_[it->second] = std::move(state);
  } else {
    // The size before the push is the new state's position, and the name is read before the state
    // is moved from.
    stateIndex_.emplace(state.name, states_.size());
    states_.push_back(std::move(state));
  }
  // Adding to layer 2 first gives three entries, the first two empty, so layerCount is 3 and those
  // two layers have no default yet.
  if (static_cast<int>(defaults_.size()) <= layer) defaults_.resize(static_cast<size_t>(layer) + 1);
  if (defaults_[static_cast<size_t>(layer)].empty()) defaults_[static_cast<size_t>(layer)] = std::string(stateName);
  return *this;
}

bool AnimatorController::SetStateSpeed(std::string_view stateName, float speed) {
  auto it = stateIndex_.find(std::string(stateName));
  if (it == stateIndex_.end()) return false;
  states_[it->second].speed = speed;
  return true;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view stateName) const {
  auto it = stateIndex_.find(std::string(stateName));
  return it == stateIndex_.end() ? nullptr : &states_[it->second];
}

bool AnimatorController::SetDefaultState(std::string_view stateName) {
  const State* s = FindState(stateName);
  if (!s) return false;
  // AddState has already sized defaults_ for the layer of every stored state.
  defaults_[static_cast<size_t>(s->layer)] = s->name;
  return true;
}

const AnimatorController::State* AnimatorController::DefaultState(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(defaults_.size())) return nullptr;
  const State* s = FindState(defaults_[static_cast<size_t>(layer)]);
  // A state added again on another layer may still be named as the default of its old one; the
  // layer check turns that into no default.
  return (s && s->layer == layer) ? s : nullptr;
}

int AnimatorController::layerCount() const { return static_cast<int>(defaults_.size()); }

AnimatorController& AnimatorController::AddBool(std::string_view paramName, bool defaultValue) {
  Parameter p{std::string(paramName), Parameter::Type::Bool, defaultValue};
  // Replaces in place whatever the old type was, so a name has one entry and FindParameter one
  // answer.
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](auto& q) { return q.name == p.name; });
  if (it != parameters_.end())
    *it = std::move(p);
  else
    parameters_.push_back(std::move(p));
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string_view paramName) {
  Parameter p{std::string(paramName), Parameter::Type::Trigger, false};
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](auto& q) { return q.name == p.name; });
  if (it != parameters_.end())
    *it = std::move(p);
  else
    parameters_.push_back(std::move(p));
  return *this;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view paramName) const {
  for (const Parameter& p : parameters_)
    if (p.name == paramName) return &p;
  return nullptr;
}

// The order of calls is the priority, as the animator takes the first transition that passes.
AnimatorController& AnimatorController::AddTransition(Transition transition) {
  transitions_.push_back(std::move(transition));
  return *this;
}

AnimatorController& AnimatorController::AddTriggerTransition(std::string_view from, std::string_view to,
                                                             std::string_view trigger) {
  Transition t;
  t.from = from;
  t.to = to;
  t.conditions.push_back({std::string(trigger), Condition::Kind::Trigger});
  return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddBoolTransition(std::string_view from, std::string_view to,
                                                          std::string_view param, bool value) {
  Transition t;
  t.from = from;
  t.to = to;
  t.conditions.push_back({std::string(param), value ? Condition::Kind::IsTrue : Condition::Kind::IsFalse});
  return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddExitTransition(std::string_view from, std::string_view to,
                                                          float exitTime) {
  Transition t;
  t.from = from;
  t.to = to;
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return AddTransition(std::move(t));
}

}  // namespace fr
