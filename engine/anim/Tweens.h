#pragma once
// Makes tweens. Each starts in the next frame of its world, on game time unless SetUnscaled,
// linear unless SetEase; start values are read when it starts. A tween of a transform ends
// silently when the transform's object is destroyed.
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenSequence.h"

namespace fr {

class GameObject;
class Transform;
class World;

class Tweens {
 public:
  // World position to `target` over `duration` seconds.
  static Tween Move(Transform& transform, const glm::vec3& target, double duration);
  // Local position to `target`.
  static Tween MoveLocal(Transform& transform, const glm::vec3& target, double duration);
  // Local scale to `target`.
  static Tween Scale(Transform& transform, const glm::vec3& target, double duration);
  // Local Euler angles (degrees, interpolated per axis) to `target`.
  static Tween RotateLocal(Transform& transform, const glm::vec3& targetDegrees, double duration);
  // Calls setter with values from `from` to `to` over `duration` seconds of `world`.
  static Tween Value(World& world, float from, float to, double duration, std::function<void(float)> setter);
  static Tween Value(World& world, const glm::vec3& from, const glm::vec3& to, double duration,
                     std::function<void(const glm::vec3&)> setter);
  // Calls fn after `seconds` (as a tween, so it can be unscaled or killed).
  static Tween Delay(World& world, double seconds, std::function<void()> fn);

  // Kills the tweens of `object` (completing them first when asked); returns how many.
  static int Kill(GameObject& object, bool complete = false);
  static void KillAll(World& world, bool complete = false);
  // Tweens of the world not yet over (a sequence counts once).
  static size_t ActiveCount(World& world);
};

}  // namespace fr
