/*
 * Builds tween cores out of closures and registers them with the world's tween system. Transform
 * tweens share one builder and differ only in the channel they read and write; value tweens and
 * delays fill in a core directly. No transform is read or written at creation: the begin closure
 * captures the start value when the delay ends, and apply writes from then on. The returned handle
 * and the system share the core, so settings made on the handle reach the running tween.
 */
#include "engine/anim/Tweens.h"

#include <memory>

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace fr {
namespace {

enum class Channel { Position, LocalPosition, LocalScale, LocalEuler };

glm::vec3 Read(Transform& t, Channel c) {
  switch (c) {
    case Channel::Position: return t.position();
    case Channel::LocalPosition: return t.localPosition();
    case Channel::LocalScale: return t.localScale();
    case Channel::LocalEuler: return t.localEulerAngles();
  }
  return glm::vec3(0.0f);
}

void Write(Transform& t, Channel c, const glm::vec3& v) {
  switch (c) {
    case Channel::Position: t.SetPosition(v); break;
    case Channel::LocalPosition: t.SetLocalPosition(v); break;
    case Channel::LocalScale: t.SetLocalScale(v); break;
    case Channel::LocalEuler: t.SetLocalEulerAngles(v); break;
  }
}

Tween Start(World& world, std::shared_ptr<TweenCore> core) {
  TweenSystem::Of(world).Add(core);
  return Tween(std::move(core));
}

Tween TransformTween(Transform& transform, Channel channel, const glm::vec3& target, double duration) {
  auto core = std::make_shared<TweenCore>();
  // Negative durations become 0, and a tween of length 0 lands on its target in its first step
  // after the delay.
  core->duration = duration > 0.0 ? duration : 0.0;
  core->target = Ref<GameObject>(&transform.gameObject());
  core->hasTarget = true;
  // Shared between both closures: captured by value, the start value that begin reads would stay
  // in its own copy and apply would still see zero.
  auto from = std::make_shared<glm::vec3>(0.0f);
  Ref<GameObject> object = core->target;
  core->begin = [object, from, channel] {
    GameObject* o = object.Get();
    if (!o || !o->IsAlive()) return false;
    *from = Read(o->transform(), channel);
    return true;
  };
  core->apply = [object, from, channel, target](float e) {
    GameObject* o = object.Get();
    // The closures check their own object, so the tween still ends with it after SetTarget names
    // another.
    if (!o || !o->IsAlive()) return false;
    Write(o->transform(), channel, *from + (target - *from) * e);
    return true;
  };
  return Start(transform.gameObject().world(), std::move(core));
}

}  // namespace

Tween Tweens::Move(Transform& transform, const glm::vec3& target, double duration) {
  return TransformTween(transform, Channel::Position, target, duration);
}

Tween Tweens::MoveLocal(Transform& transform, const glm::vec3& target, double duration) {
  return TransformTween(transform, Channel::LocalPosition, target, duration);
}

Tween Tweens::Scale(Transform& transform, const glm::vec3& target, double duration) {
  return TransformTween(transform, Channel::LocalScale, target, duration);
}

Tween Tweens::RotateLocal(Transform& transform, const glm::vec3& targetDegrees, double duration) {
  // Each axis goes straight from number to number: a start read as 350 and a target of 10 turn
  // back through 180, not forward by 20.
  return TransformTween(transform, Channel::LocalEuler, targetDegrees, duration);
}

Tween Tweens::Value(World& world, float from, float to, double duration, std::function<void(float)> setter) {
  auto core = std::make_shared<TweenCore>();
  core->duration = duration > 0.0 ? duration : 0.0;
  // No target is set, so KillTarget skips this tween unless SetTarget names one.
  core->apply = [from, to, setter = std::move(setter)](float e) {
    if (setter) setter(from + (to - from) * e);
    return true;
  };
  return Start(world, std::move(core));
}

Tween Tweens::Value(World& world, const glm::vec3& from, const glm::vec3& to, double duration,
                    std::function<void(const glm::vec3&)> setter) {
  auto core = std::make_shared<TweenCore>();
  core->duration = duration > 0.0 ? duration : 0.0;
  core->apply = [from, to, setter = std::move(setter)](float e) {
    if (setter) setter(from + (to - from) * e);
    return true;
  };
  return Start(world, std::move(core));
}

Tween Tweens::Delay(World& world, double seconds, std::function<void()> fn) {
  auto core = std::make_shared<TweenCore>();
  core->duration = seconds > 0.0 ? seconds : 0.0;
  // Using duration rather than delay leaves SetDelay free to add a further wait; a kill without
  // complete drops the call.
  core->onComplete = std::move(fn);
  return Start(world, std::move(core));
}

int Tweens::Kill(GameObject& object, bool complete) {
  return TweenSystem::Of(object.world()).KillTarget(&object, complete);
}

void Tweens::KillAll(World& world, bool complete) { TweenSystem::Of(world).KillAll(complete); }

size_t Tweens::ActiveCount(World& world) { return TweenSystem::Of(world).ActiveCount(); }

}  // namespace fr
