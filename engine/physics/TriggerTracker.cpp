/*
 * Turns the raw overlaps of a step into enter, stay and exit callbacks. Found collects pairs;
 * Dispatch sorts them, merges them with the previous sorted set and then calls the components on
 * both sides. Because those callbacks can lead back into Remove, the sending loops run over
 * copies, and current pairs are looked up again by key instead of through kept pointers.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/RigidBody.h"

namespace fr {

void TriggerTracker::Found(ColliderRecord* a, ColliderRecord* b) {
  uint64_t ka = a->collider.creationSeq(), kb = b->collider.creationSeq();
  // Ordering each pair by key makes (a, b) and (b, a) the same entry, so duplicates end up
  // adjacent after sorting.
  if (ka > kb) {
    std::swap(ka, kb);
    std::swap(a, b);
  }
  found_.push_back({ka, kb, a, b, false});
}

TriggerTracker::Pair* TriggerTracker::Lookup(uint64_t keyA, uint64_t keyB) {
  Pair probe{keyA, keyB, nullptr, nullptr, false};
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), probe, Less);
  return (it != pairs_.end() && it->keyA == keyA && it->keyB == keyB) ? &*it : nullptr;
}

void TriggerTracker::Dispatch() {
  std::sort(found_.begin(), found_.end(), Less);
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Pair& x, const Pair& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }),
               found_.end());
  next_.clear();
  exits_.clear();
  size_t i = 0, j = 0;
  // Merges two sorted lists: with (1,2), (3,4) before and (3,4), (5,6) found, (1,2) ends, (3,4) is
  // carried over and (5,6) is new.
  while (i < pairs_.size() || j < found_.size()) {
    if (j == found_.size() || (i < pairs_.size() && Less(pairs_[i], found_[j]))) {
      if (pairs_[i].announced) exits_.push_back(pairs_[i]);
      ++i;
    } else if (i == pairs_.size() || Less(found_[j], pairs_[i])) {
      next_.push_back(found_[j++]);
    } else {
      // The old entry is kept, not the found one, as its announced flag prevents a second enter.
      next_.push_back(pairs_[i++]);
      ++j;
    }
  }
  pairs_.swap(next_);
  found_.clear();
  if (exits_.empty() && pairs_.empty()) return;

  // Callbacks may remove pairs (a collider disabled or deactivated): look each one up again.
  for (const Pair& p : exits_) Send(p, Event::Exit);

  order_.assign(pairs_.begin(), pairs_.end());
  for (const Pair& o : order_) {
    Pair* p = Lookup(o.keyA, o.keyB);
    if (!p || !p->a->collider.IsAlive() || !p->b->collider.IsAlive()) continue;
    if (!p->announced) {
      // Marked before sending, so that a notifying Remove from inside the enter callback still
      // sends this pair's exit.
      p->announced = true;
      Pair copy = *p;
      Send(copy, Event::Enter);
      // The callback may have erased entries, which leaves p dangling or pointing at another pair.
      p = Lookup(o.keyA, o.keyB);
      if (!p || !p->a->collider.IsAlive() || !p->b->collider.IsAlive()) continue;
    }
    Pair copy = *p;
    Send(copy, Event::Stay);
  }
}

void TriggerTracker::Remove(const ColliderRecord& c, bool notify) {
  auto touches = [&](const Pair& p) { return p.a == &c || p.b == &c; };
  if (std::none_of(pairs_.begin(), pairs_.end(), touches)) return;
  std::vector<Pair> removed;
  for (const Pair& p : pairs_)
    if (touches(p) && p.announced) removed.push_back(p);
  // Erased before any exit is sent, so a nested Remove finds these pairs gone and cannot send
  // their exit twice.
  std::erase_if(pairs_, touches);
  if (notify)
    for (const Pair& p : removed) Send(p, Event::Exit);
}

void TriggerTracker::Send(const Pair& p, Event e) {
  // The trigger's side hears first; when both are triggers, the earlier collider.
  bool aFirst = p.a->built.isTrigger || !p.b->built.isTrigger;
  const ColliderRecord& first = aFirst ? *p.a : *p.b;
  const ColliderRecord& second = aFirst ? *p.b : *p.a;
  Deliver(first, second.collider, e);
  Deliver(second, first.collider, e);
}

void TriggerTracker::Deliver(const ColliderRecord& self, Collider& other, Event e) {
  GameObject& own = self.collider.gameObject();
  GameObject* bodyObject = self.body ? &self.body->component.gameObject() : nullptr;
  // When the collider sits on the body's own object, its components would otherwise be called
  // twice.
  if (bodyObject == &own) bodyObject = nullptr;
  for (GameObject* o : {&own, bodyObject}) {
    if (!o) continue;
    auto& comps = o->components();
    const size_t n = comps.size();  // components added by a callback wait for the next event
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c->IsAlive() && c->isActiveAndEnabled()) DeliverTo(*c, other, e);
    }
  }
}

void TriggerTracker::DeliverTo(Component& c, Collider& other, Event e) {
  switch (e) {
    case Event::Enter: c.OnTriggerEnter(other); break;
    case Event::Stay: c.OnTriggerStay(other); break;
    case Event::Exit: c.OnTriggerExit(other); break;
  }
}

}  // namespace fr
