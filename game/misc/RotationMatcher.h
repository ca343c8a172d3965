#pragma once
// RotationMatcher: each frame gives ObjectToMatch this object's world rotation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class RotationMatcher : public fr::Component {
 public:
  // The object whose rotation follows this one.
  fr::Ref<fr::GameObject> ObjectToMatch;

  void OnCreate() override;
  // Copies the world rotation (nothing while ObjectToMatch is missing).
  void OnUpdate() override;
};

}  // namespace game
