#pragma once
// Filler: empties a fill bar (local scale (0, 1, 1)) each time its object becomes active.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Filler : public fr::Component {
 public:
  // The bar object to reset.
  fr::Ref<fr::GameObject> FillBar;

  // Sets FillBar's local scale to (0, 1, 1); nothing else.
  void OnEnable() override;
};

}  // namespace game
