#pragma once
// OnTriggerCaller: runs a designer-bound action when an object tagged "Player" enters its trigger
// volume; other objects are ignored.
#include "engine/core/Component.h"
#include "engine/data/Event.h"

namespace game {

class OnTriggerCaller : public fr::Component {
 public:
  // The action, bound in the scene.
  fr::Event Action;

  // Invokes Action when the entering collider's object carries Constants::PlayerTag.
  void OnTriggerEnter(fr::Collider& other) override;
};

}  // namespace game
