#pragma once
// Drives a world's tweens once per frame, at the start of the frame (input step), with the
// frame's game-time and unscaled deltas. Tweens made during a frame first move in the next one.
#include <memory>
#include <vector>

#include "engine/anim/TweenCore.h"
#include "engine/core/WorldSystem.h"

namespace fr {

class World;

class TweenSystem : public WorldSystem {
 public:
  // The world's tween system, added on first use.
  static TweenSystem& Of(World& world);

  // Drives `tween` from the next advance on until it is done.
  void Add(std::shared_ptr<TweenCore> tween);
  // One frame: every tween that is not done advances on its clock.
  void Advance(double scaledDelta, double unscaledDelta);
  // Tweens not yet done (sequences count once).
  size_t ActiveCount() const;
  // Kills every tween (completing each first when asked).
  void KillAll(bool complete = false);
  // Kills the tweens whose target is `object` (completing each first when asked); returns how many.
  int KillTarget(const GameObject* object, bool complete = false);

  void OnInput(World& world) override;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace fr
