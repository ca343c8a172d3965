/*
 * Picks an override controller by random index and hands it to the animator on the same object.
 * OnEnable and OnStart both run the full draw, and a later result replaces the earlier one.
 */
#include "game/misc/RandomAnimationSelector.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {

void RandomAnimationSelector::OnEnable() { PlayRandomAnimation(); }

void RandomAnimationSelector::OnStart() { PlayRandomAnimation(); }

int RandomAnimationSelector::DrawIndex(fr::Random& random, int count) { return random.Range(0, count - 1); }

void RandomAnimationSelector::PlayRandomAnimation() {
  Anim = gameObject().GetComponent<fr::Animator>();
  if (!Anim) return;
  // Tested before the draw, because a count of 0 has no valid index to read from the list.
  if (OverRiderController.empty()) {
    fr::Log::Error("RandomAnimationSelector on " + gameObject().name + " has no OverRiderController!!!");
    return;
  }
  const int index = DrawIndex(world().random(), static_cast<int>(OverRiderController.size()));
  fr::Log::Info("Index Value:" + std::to_string(index));
  Anim->SetOverrideController(OverRiderController[static_cast<size_t>(index)]);
}

}  // namespace game
