#pragma once
// Field tables of the animation components, so that scene files can place animators and
// timelines and events can drive them.
namespace fr {

class TypeRegistry;

// Registers Animator and Timeline under their class names with their designer fields and
// bindable operations, plus their enums. An animator's controller and override set are named
// from AnimatorControllerLibrary / AnimatorOverrideLibrary. Calling it again registers the same
// tables afresh.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace fr
