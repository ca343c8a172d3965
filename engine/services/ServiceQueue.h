#pragma once
// Timed actions of a service simulator, run on the main thread at one point of the world's frame
// (the owning system's input step, once per frame). Nothing posted ever runs inside the call that
// posted it: an action posted during a frame, or by a running action, runs in a later frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace fr {

class World;

class ServiceQueue {
 public:
  using Action = std::function<void()>;

  // `action` runs in the first Run() after this call at which `delaySeconds` (a negative or
  // non-finite delay counts as 0) of the world's real time have passed.
  void Post(const World& world, double delaySeconds, Action action);
  // Runs every due action in order of due time, then of posting. Actions posted meanwhile wait
  // for the next Run().
  void Run(const World& world);
  // Actions not yet run.
  std::size_t Pending() const { return items_.size(); }
  // Drops every action not yet run.
  void Clear() { items_.clear(); }

 private:
  struct Item {
    double due;
    uint64_t order;
    Action action;
  };
  std::vector<Item> items_;
  uint64_t nextOrder_ = 0;
};

}  // namespace fr
