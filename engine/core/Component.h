#pragma once
// Base of every behaviour. Hooks are called by the world in a fixed frame order; per-frame and
// per-step hooks are called only for components that opted in (WantUpdate and friends).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HookMask.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace fr {

class Collider;
class World;
struct Time;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  World& world() const { return object_->world(); }
  const Time& time() const;

  bool enabled() const { return enabled_; }
  // OnEnable / OnDisable follow when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs the sequence right away until its first wait. Sequences end when the object is
  // deactivated or destroyed; starting one on an inactive object logs an error and does nothing.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  // Calls fn once after `delay` seconds of game time (a sequence like any other).
  SequenceId Invoke(std::function<void()> fn, double delay);
  // Calls fn after `delay`, then every `interval` seconds of game time, until stopped.
  SequenceId InvokeRepeating(std::function<void()> fn, double delay, double interval);

  // Type priority (lower runs first), then creation order, decide the order of every hook list.
  int executionOrder() const { return executionOrder_; }
  uint64_t creationSeq() const { return creationSeq_; }

  // --- hooks (all optional) ---
  // The object and this component exist; siblings added later may not yet. Runs once, at the
  // first moment the object is active in the hierarchy.
  virtual void OnCreate() {}
  // Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  // Once, before the first frame or physics step in which the component is active and enabled;
  // every object of its scene exists and every reference is resolved.
  virtual void OnStart() {}
  // Each frame (opt in with WantUpdate).
  virtual void OnUpdate() {}
  // Each fixed step of 0.02 s game time (opt in with WantPhysicsStep).
  virtual void OnPhysicsStep() {}
  // Each frame after all updates and sequences (opt in with WantLateUpdate).
  virtual void OnLateUpdate() {}
  // After a physics step, for trigger pairs that began, continue or ended.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Each time it stops being active and enabled (also right before destruction).
  virtual void OnDisable() {}
  // Once, when destroyed, after OnDisable; only for components whose OnCreate ran.
  virtual void OnDestroy() {}
  // The app lost (true) or regained (false) focus; for every created component.
  virtual void OnAppPause(bool /*paused*/) {}

 protected:
  // Opt-in switches for the per-frame and per-step hooks; may change at any time.
  void WantUpdate(bool on = true);
  void WantLateUpdate(bool on = true);
  void WantPhysicsStep(bool on = true);

 private:
  void Want(Hook hook, bool on);

  friend class GameObject;
  friend class World;
  friend class HookList;
  friend class Scheduler;
  GameObject* object_ = nullptr;
  int executionOrder_ = 0;
  uint64_t creationSeq_ = 0;
  bool enabled_ = true;
  bool created_ = false;   // OnCreate ran
  bool live_ = false;      // OnEnable ran without a matching OnDisable
  bool started_ = false;   // OnStart ran
  bool startQueued_ = false;
  HookMask wants_;         // hooks it opted in to
  HookMask listed_;        // hook lists it currently belongs to
  HookMask present_;       // hook lists that still hold an entry for it
  std::vector<SequenceId> sequences_;
};

template <class T>
T* AsLive(Component* c) {
  T* t = dynamic_cast<T*>(c);
  return (t && c->IsAlive()) ? t : nullptr;
}

}  // namespace fr
