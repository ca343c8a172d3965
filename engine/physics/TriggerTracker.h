#pragma once
// The set of collider pairs that overlap with at least one trigger, and their enter / stay / exit
// dispatch. Pairs are keyed by the colliders' creation order, so every run dispatches in the same
// order. Safe against callbacks that disable, deactivate or destroy objects (the physics world
// keeps a removed collider's record until its next step).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fr {

class Collider;
class Component;
struct ColliderRecord;

class TriggerTracker {
 public:
  // Adds an overlap found in this step (duplicates are fine).
  void Found(ColliderRecord* a, ColliderRecord* b);
  // Compares the overlaps found since the last call with the previous set and dispatches: first
  // the exits of pairs that ended (pair order), then for each current pair in order its enter
  // (when new) and its stay. Colliders that are being destroyed give no enter and no stay.
  void Dispatch();
  // Forgets every pair of the collider; with `notify`, announced pairs get their exit now.
  void Remove(const ColliderRecord& c, bool notify);
  size_t size() const { return pairs_.size(); }

 private:
  struct Pair {
    uint64_t keyA, keyB;  // creation order, keyA < keyB
    ColliderRecord* a;
    ColliderRecord* b;
    bool announced;  // its enter was dispatched
  };
  enum class Event { Enter, Stay, Exit };
  static bool Less(const Pair& x, const Pair& y) {
    return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
  }
  Pair* Lookup(uint64_t keyA, uint64_t keyB);
  static void Send(const Pair& p, Event e);
  static void Deliver(const ColliderRecord& self, Collider& other, Event e);
  static void DeliverTo(Component& c, Collider& other, Event e);

  std::vector<Pair> pairs_;  // sorted, unique
  std::vector<Pair> found_;
  std::vector<Pair> next_;
  std::vector<Pair> exits_;
  std::vector<Pair> order_;
};

}  // namespace fr
