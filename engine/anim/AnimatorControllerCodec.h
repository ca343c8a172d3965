#pragma once
// Field codecs of Animator resources: a state machine (std::shared_ptr<const AnimatorController>)
// or an override set (std::shared_ptr<const AnimatorOverrideController>) is written by its name in
// AnimatorControllerLibrary / AnimatorOverrideLibrary, or null for none (see NamedResourceCodec).
#include <memory>
#include <string>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/NamedResourceCodec.h"

namespace fr {

template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>>
    : NamedResourceCodec<const AnimatorController, FieldCodec<std::shared_ptr<const AnimatorController>>> {
  static std::string Kind() { return "AnimatorController"; }
};

template <>
struct FieldCodec<std::shared_ptr<const AnimatorOverrideController>>
    : NamedResourceCodec<const AnimatorOverrideController,
                         FieldCodec<std::shared_ptr<const AnimatorOverrideController>>> {
  static std::string Kind() { return "AnimatorOverrideController"; }
};

}  // namespace fr
