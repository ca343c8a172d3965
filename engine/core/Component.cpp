/*
 * Turns a component's requests into calls on its world and the scheduler. SetEnabled and Want
 * store the wish first and involve the world only once there is an object, so both also work
 * before the component is attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {

Component::~Component() = default;

const Time& Component::time() const { return world().time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!object_ || !created_) return;
  // Enabling under an inactive object changes just the flag, and live_ ensures that only an
  // activated component is deactivated.
  if (enabled && object_->activeInHierarchy())
    world().Activate(*this);
  else if (!enabled && live_)
    world().Deactivate(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

SequenceId Component::StartSequence(Sequence sequence) {
  if (!object_ || !object_->activeInHierarchy() || !IsAlive()) {
    Log::Error("Sequence couldn't be started because the object " + (object_ ? object_->name : std::string()) +
               " is inactive!");
    return {};
  }
  return world().scheduler().Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceId id) { world().scheduler().Stop(id); }

void Component::StopAllSequences() {
  // A copy keeps the loop valid if stopping a sequence changes sequences_.
  auto ids = sequences_;
  for (SequenceId id : ids) world().scheduler().Stop(id);
}

namespace {
// fn is taken by value so that the coroutine owns it; a reference could dangle after the first
// wait.
Sequence DelayedCall(std::function<void()> fn, double delay) {
  co_await Wait(delay);
  fn();
}
Sequence RepeatingCall(std::function<void()> fn, double delay, double interval) {
  co_await Wait(delay);
  for (;;) {
    fn();
    // Without a positive interval the loop still waits a frame; with no wait it would never give
    // control back.
    if (interval > 0.0)
      co_await Wait(interval);
    else
      co_await NextFrame();
  }
}
}  // namespace

SequenceId Component::Invoke(std::function<void()> fn, double delay) {
  return StartSequence(DelayedCall(std::move(fn), delay));
}

SequenceId Component::InvokeRepeating(std::function<void()> fn, double delay, double interval) {
  return StartSequence(RepeatingCall(std::move(fn), delay, interval));
}

void Component::WantUpdate(bool on) { Want(Hook::Update, on); }
void Component::WantLateUpdate(bool on) { Want(Hook::LateUpdate, on); }
void Component::WantPhysicsStep(bool on) { Want(Hook::PhysicsStep, on); }

void Component::Want(Hook hook, bool on) {
  wants_.Set(hook, on);
  if (object_) world().Relist(*this);
}

}  // namespace fr
