#pragma once
// Arrow: the 3D arrow that points at the next checkpoint. Each time it becomes active it is
// Arrow::Instance and runs FindTarget: the checkpoint chain's current point becomes Target as
// soon as the chain exists, looked for every kRetrySeconds of real time (so it also works while
// the game is frozen). A chain the player has already driven to its end does not lead back to its
// last point: the objective shown next (a new chain's point, an unused parking point, a final
// destination) becomes Target instead. Each physics step its forward axis turns to Target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/guidance/DirectionArrow.h"

namespace game {

class Arrow : public fr::Component, public DirectionArrow {
 public:
  // Real-time seconds between two looks for the checkpoint chain.
  static constexpr double kRetrySeconds = 2.0;
  // The arrow that became active last (it keeps the role while inactive, until another one).
  static inline fr::Ref<Arrow> Instance;

  // What the arrow points at.
  fr::Ref<fr::GameObject> Target;

  // DirectionArrow: points at `target` from now on (nullptr: at nothing).
  void SetTarget(fr::GameObject* target) override { Target = target; }
  // Turns the forward axis to Target when it is set.
  void Aim();

  void OnCreate() override { WantPhysicsStep(); }
  void OnEnable() override;
  void OnPhysicsStep() override { Aim(); }
  void OnDestroy() override;

 private:
  fr::Sequence FindTarget();
};

}  // namespace game
