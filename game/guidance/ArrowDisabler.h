#pragma once
// ArrowDisabler: each time it becomes active it switches the checkpoint arrow off: as soon as
// Arrow::Instance exists (looked for every kRetrySeconds of game time) its object is deactivated.
#include "engine/core/Component.h"

namespace game {

class ArrowDisabler : public fr::Component {
 public:
  // Game-time seconds between two looks for the arrow.
  static constexpr double kRetrySeconds = 0.5;

  void OnEnable() override { StartSequence(FindAndDisabel()); }

 private:
  fr::Sequence FindAndDisabel();
};

}  // namespace game
