/*
 * Describes Animator and Timeline to a TypeRegistry, pairing text names with enum values, members
 * and operations. Fields point straight at data members, while properties go through a getter and
 * a setter so that the setter's side effects still happen. The strings are the names data files
 * use, so renaming one breaks the files that contain it.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerCodec.h"
#include "engine/anim/Timeline.h"
#include "engine/data/TypeRegistry.h"

namespace fr {

// The Animator operations that take an argument receive a single string. SetBool also needs a
// value, so it is offered as two operations, one for true and one for false.
void RegisterAnimTypes(TypeRegistry& r) {
  r.RegisterEnum<Animator::UpdateMode>("Animator.UpdateMode", {{"Normal", Animator::UpdateMode::Normal},
                                                               {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});
  r.RegisterEnum<Timeline::WrapMode>("Timeline.WrapMode", {{"Hold", Timeline::WrapMode::Hold},
                                                           {"Loop", Timeline::WrapMode::Loop},
                                                           {"None", Timeline::WrapMode::None}});
  // Separate from the Animator enum of the same short name: ordinary time is called GameTime here
  // and Normal there, so the two sets of names can't be swapped.
  r.RegisterEnum<Timeline::UpdateMode>("Timeline.UpdateMode", {{"GameTime", Timeline::UpdateMode::GameTime},
                                                               {"UnscaledTime", Timeline::UpdateMode::UnscaledTime}});

  // The controller before the override set: setting a controller drops the override set.
  r.Register<Animator>("Animator")
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("updateMode", &Animator::updateMode)
      .Field("speed", &Animator::speed)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .Property("controller", &Animator::controller, &Animator::SetController)
      .Property("overrideController", &Animator::overrideController, &Animator::SetOverrideController)
      .Op("Play", [](Animator& a, const std::string& state) { a.Play(state); })
      .Op("SetTrigger", [](Animator& a, const std::string& name) { a.SetTrigger(name); })
      .Op("ResetTrigger", [](Animator& a, const std::string& name) { a.ResetTrigger(name); })
      .Op("SetBoolTrue", [](Animator& a, const std::string& name) { a.SetBool(name, true); })
      .Op("SetBoolFalse", [](Animator& a, const std::string& name) { a.SetBool(name, false); })
      .Op("Rebind", &Animator::Rebind);

  // These operations are bound directly to the member functions, without lambdas in between.
  r.Register<Timeline>("Timeline")
      .Field("duration", &Timeline::duration)
      .Field("playOnAwake", &Timeline::playOnAwake)
      .Field("wrapMode", &Timeline::wrapMode)
      .Field("updateMode", &Timeline::updateMode)
      .Op("Play", &Timeline::Play)
      .Op("Pause", &Timeline::Pause)
      .Op("Stop", &Timeline::Stop)
      .Op("SetTime", &Timeline::SetTime);
}

}  // namespace fr
