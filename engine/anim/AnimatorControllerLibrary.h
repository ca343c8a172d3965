#pragma once
// The state machines and override sets scene files can name on an Animator ("controller":
// "Door"). Filled by the code that builds them:
//   fr::AnimatorControllerLibrary::Shared().Add("Door", doorController);
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/data/ResourceLibrary.h"

namespace fr {

using AnimatorControllerLibrary = ResourceLibrary<const AnimatorController>;
using AnimatorOverrideLibrary = ResourceLibrary<const AnimatorOverrideController>;

}  // namespace fr
