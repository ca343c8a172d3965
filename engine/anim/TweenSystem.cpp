/*
 * Steps the tweens of a world in the order they were added and forgets the finished ones. Kills
 * only set a flag; the entries leave the list at the end of the next Advance, so a callback may
 * kill tweens while the loop runs. Tweens embedded in a sequence are dropped here too, since the
 * sequence steps them.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fr {

TweenSystem& TweenSystem::Of(World& world) {
  if (auto* s = world.GetSystem<TweenSystem>()) return *s;
  return world.AddSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
  if (tween && !tween->done()) tweens_.push_back(std::move(tween));
}

void TweenSystem::Advance(double scaledDelta, double unscaledDelta) {
  const size_t n = tweens_.size();  // tweens added by callbacks start next frame
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (t->embedded || t->done()) continue;
    t->Step(scaledDelta, unscaledDelta, false);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->embedded || t->done(); });
}

size_t TweenSystem::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](auto& t) { return !t->embedded && !t->done(); }));
}

void TweenSystem::KillAll(bool complete) {
  // A completion callback may add tweens and reallocate the list, so the loop walks a copy; tweens
  // added that way are not killed.
  auto all = tweens_;
  for (auto& t : all) {
    if (complete) t->Complete();
    t->killed = true;
  }
}

int TweenSystem::KillTarget(const GameObject* object, bool complete) {
  if (!object) return 0;
  int n = 0;
  auto all = tweens_;
  for (auto& t : all) {
    if (t->embedded || t->done() || !t->hasTarget || t->target.Id() != object->Id()) continue;
    if (complete) t->Complete();
    t->killed = true;
    ++n;
  }
  return n;
}

void TweenSystem::OnInput(World& world) {
  const Time& time = world.time();
  Advance(time.deltaTime, time.unscaledDeltaTime);
}

}  // namespace fr
