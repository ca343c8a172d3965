#pragma once
// BreakPieces: readies a model built from parts to fly apart. Detach moves every object below
// this one that draws a mesh (except those under Keep, e.g. the health bar) out of the bone tree
// to be a direct child of this object, keeping where it is in the world, and lists them in
// Pieces; the bones left behind carry nothing drawn, so removing the skeleton then removes no
// piece. An Animator on this object is switched off, as the pieces no longer follow its bones.
// Calling it again changes nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class BreakPieces : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // A part left where it is with everything below it.
  fr::Ref<fr::GameObject> Keep;

  // ---- Run-time state ----

  // The detached pieces, in hierarchy order.
  std::vector<fr::Ref<fr::GameObject>> Pieces;
  bool Detached = false;

  void Detach();
};

}  // namespace game
