#pragma once
// A state machine description shared by animators: named states (each playing a clip on a
// layer), bool and trigger parameters, and transitions on parameters or at an exit time.
// States are instant: entering one starts its clip at time 0, there is no blending.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace fr {

class AnimatorController {
 public:
  struct State {
    std::string name;
    int layer = 0;
    std::shared_ptr<const AnimationClip> clip;  // never null once added
    float speed = 1.0f;                          // multiplies the animator's time for this state
  };
  struct Parameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;  // bools only
  };
  struct Condition {
    enum class Kind { Trigger, IsTrue, IsFalse };
    std::string parameter;
    Kind kind = Kind::Trigger;
  };
  struct Transition {
    std::string from;  // "" = from any state of the target's layer (except the target itself)
    std::string to;
    std::vector<Condition> conditions;  // all must hold; triggers used are consumed
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of `from` from which the transition may be taken
  };

  std::string name;

  AnimatorController() = default;
  explicit AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}

  // Adds a state playing a new clip of that length; a state of the same name is replaced.
  // The first state of a layer is its default state.
  AnimatorController& AddState(std::string_view stateName, float length, bool loop = false, int layer = 0);
  // Adds a state playing `clip` (a null clip becomes an empty one of length 0).
  AnimatorController& AddState(std::string_view stateName, std::shared_ptr<const AnimationClip> clip,
                               int layer = 0);
  // Changes the speed of an existing state; false when there is none of that name.
  bool SetStateSpeed(std::string_view stateName, float speed);
  // The state of that name, or nullptr. Valid until the next AddState.
  const State* FindState(std::string_view stateName) const;
  const std::vector<State>& states() const { return states_; }
  // Makes an existing state the default of its layer; false when there is none of that name.
  bool SetDefaultState(std::string_view stateName);
  // The state a layer starts in, or nullptr when the layer has no state.
  const State* DefaultState(int layer) const;
  // One more than the highest layer used by a state (0 without states).
  int layerCount() const;

  // Declares a parameter; declaring a name again replaces it.
  AnimatorController& AddBool(std::string_view paramName, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string_view paramName);
  const Parameter* FindParameter(std::string_view paramName) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }

  AnimatorController& AddTransition(Transition transition);
  // Shorthands: on a trigger, on a bool value, and at the exit time without conditions.
  AnimatorController& AddTriggerTransition(std::string_view from, std::string_view to, std::string_view trigger);
  AnimatorController& AddBoolTransition(std::string_view from, std::string_view to, std::string_view param,
                                        bool value);
  AnimatorController& AddExitTransition(std::string_view from, std::string_view to, float exitTime = 1.0f);
  const std::vector<Transition>& transitions() const { return transitions_; }

 private:
  std::vector<State> states_;
  std::unordered_map<std::string, size_t> stateIndex_;
  std::vector<std::string> defaults_;  // default state name per layer
  std::vector<Parameter> parameters_;
  std::vector<Transition> transitions_;
};

}  // namespace fr
