/*
 * Switches off at most one arrow per activation: the loop ends at the first hit, so later arrows
 * stay on.
 */
#include "game/guidance/ArrowDisabler.h"

#include "engine/core/Sequence.h"
#include "game/guidance/Arrow.h"

namespace game {

fr::Sequence ArrowDisabler::FindAndDisabel() {
  for (;;) {
    if (Arrow* arrow = Arrow::Instance.Get()) {
      arrow->gameObject().SetActive(false);
      co_return;
    }
    co_await fr::Wait(kRetrySeconds);
  }
}

}  // namespace game
