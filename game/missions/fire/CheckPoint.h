#pragma once
// CheckPoint: one point of a checkpoint chain; a "Player" object entering its trigger moves the
// chain on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Checkpoints;

class CheckPoint : public fr::Component {
 public:
  // The chain this point belongs to.
  fr::Ref<Checkpoints> Parent;

  // A "Player" entry tells the chain (an error line when Parent is missing).
  void OnTriggerEnter(fr::Collider& other) override;
};

}  // namespace game
