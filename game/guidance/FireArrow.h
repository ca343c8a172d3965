#pragma once
// FireArrow: the arrow that points at a fire. Each physics step it looks at ObjectToLookAt; while
// there is none (never found, or the fire was destroyed) it takes the first object tagged
// TagToLookAt, so it moves on to another fire once one is out.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class FireArrow : public fr::Component {
 public:
  // --- designer fields ---
  fr::Ref<fr::GameObject> ObjectToLookAt;
  std::string TagToLookAt = "Fire";

  // One physics step: find a fire when there is none, then face it.
  void Aim();

  void OnCreate() override { WantPhysicsStep(); }
  void OnPhysicsStep() override { Aim(); }
};

}  // namespace game
