#pragma once
// RoleState<Role>: the one role a mission controller's player is in (the truck, a fire fighter,
// the drone, a robot form, ...) and the one path that changes it. A controller keeps one RoleState
// instead of a flag per role, so that exactly one role is active; its exits and the flags that
// scene files read are derived from the value.
//
// Switching runs the old role's leave step while the old role is still current, then records the
// new role; the controller's enter steps follow. Role is a small value type with ==.
#include <utility>

namespace game {

template <class Role>
class RoleState {
 public:
  explicit RoleState(Role initial = Role{}) : current_(std::move(initial)) {}

  // The active role.
  const Role& current() const { return current_; }
  // True when `role` is the active role.
  bool Is(const Role& role) const { return current_ == role; }

  // Makes `next` the active role: `leave(old)` runs first, while the old role is still current,
  // then `next` is recorded. Nothing runs, and false is returned, when `next` is already active.
  template <class Leave>
  bool SwitchTo(const Role& next, Leave&& leave) {
    if (current_ == next) return false;
    const Role old = current_;
    std::forward<Leave>(leave)(old);
    current_ = next;
    return true;
  }
  // Records `role` without a leave step: for a mission end that stops the old role's effects itself.
  void Reset(const Role& role) { current_ = role; }

 private:
  Role current_;
};

}  // namespace game
