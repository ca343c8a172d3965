/*
 * Keeps a packed snapshot of each watched collider and compares it with the live objects in each
 * scan. Colliders under the same parent share one counted parent record, so a parent chain is
 * tested once per scan, not once per collider. Collect only reports: a collider whose own values
 * differ is reported again until Recapture takes its new state, while changed parents are
 * recaptured by Collect itself.
 */
#include "engine/physics/StaticWatchList.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Transform.h"

namespace fr {
namespace {
template <class T>
T Load(const unsigned char* p) {
  T v;
  // Copies the bytes out instead of casting the pointer, since the bytes need not be aligned for
  // T.
  std::memcpy(&v, p, sizeof(T));
  return v;
}

// Equal bytes; the common sizes are compared as words (the library call costs more than the test).
bool SameBytes(const unsigned char* a, const unsigned char* b, uint32_t n) {
  switch (n) {
    case 4: return Load<uint32_t>(a) == Load<uint32_t>(b);
    case 12: return Load<uint64_t>(a) == Load<uint64_t>(b) && Load<uint32_t>(a + 8) == Load<uint32_t>(b + 8);
    case 16: return Load<uint64_t>(a) == Load<uint64_t>(b) && Load<uint64_t>(a + 8) == Load<uint64_t>(b + 8);
    default: return std::memcmp(a, b, n) == 0;
  }
}
}  // namespace

// Finds or creates the parent's record and counts one more user; each call needs a matching
// Release.
uint32_t StaticWatchList::Acquire(const Transform* parent) {
  if (!parent) return kNoParent;
  auto it = parentSlots_.find(parent);
  uint32_t slot;
  if (it != parentSlots_.end()) {
    slot = it->second;
  } else {
    if (!freeParents_.empty()) {
      slot = freeParents_.back();
      freeParents_.pop_back();
    } else {
      slot = static_cast<uint32_t>(parents_.size());
      parents_.emplace_back();
    }
    Parent& p = parents_[slot];
    p.transform = parent;
    p.watch.Capture(*parent, nullptr);
    p.changed = false;
    parentSlots_.emplace(parent, slot);
  }
  ++parents_[slot].users;
  return slot;
}

// The last user clears the record and frees its slot for reuse; the vector isn't shrunk because
// entries hold indices into it.
void StaticWatchList::Release(uint32_t slot) {
  if (slot == kNoParent) return;
  Parent& p = parents_[slot];
  if (--p.users > 0) return;
  parentSlots_.erase(p.transform);
  p = Parent{};
  freeParents_.push_back(slot);
}

void StaticWatchList::Fill(Entry& e, Collider& c) {
  const Transform& t = c.transform();
  // Taking the new parent before releasing the old keeps a sole user's record, and its captured
  // chain, when the parent is unchanged.
  uint32_t parent = Acquire(t.parent());
  Release(e.parent);
  e.parent = parent;
  e.transform = &t;
  e.collider = &c;
  auto fields = c.shapeFields();
  e.fields = static_cast<const unsigned char*>(fields.data);
  e.fieldSize = static_cast<uint32_t>(std::min(fields.size, Collider::kShapeBytes));
  std::memcpy(e.shape, e.fields, e.fieldSize);
  e.position = t.localPosition();
  e.rotation = t.localRotation();
  e.scale = t.localScale();
  e.center = c.center;
  e.trigger = c.isTrigger;
}

void StaticWatchList::Add(Collider& c) {
  c.staticSlot_ = static_cast<uint32_t>(entries_.size());
  entries_.emplace_back();
  entries_.back().parent = kNoParent;
  Fill(entries_.back(), c);
}

void StaticWatchList::Remove(Collider& c) {
  uint32_t slot = c.staticSlot_;
  if (slot >= entries_.size() || entries_[slot].collider != &c) return;
  Release(entries_[slot].parent);
  // The last entry fills the hole and its collider must learn the new slot: removing slot 1 of 4
  // moves entry 3 to slot 1.
  if (slot + 1 != entries_.size()) {
    entries_[slot] = entries_.back();
    entries_[slot].collider->staticSlot_ = slot;
  }
  entries_.pop_back();
}

void StaticWatchList::Recapture(Collider& c) {
  uint32_t slot = c.staticSlot_;
  if (slot < entries_.size() && entries_[slot].collider == &c) Fill(entries_[slot], c);
}

void StaticWatchList::Collect(std::vector<Collider*>& changed) {
  for (Parent& p : parents_) p.changed = p.users > 0 && p.watch.Changed(*p.transform, nullptr);
  const size_t n = entries_.size();
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      // The scan is bound by memory: fetch the objects a few records ahead.
      const Entry& next = entries_[i + kAhead];
      __builtin_prefetch(reinterpret_cast<const char*>(next.transform));
      __builtin_prefetch(reinterpret_cast<const char*>(next.transform) + 64);
      __builtin_prefetch(&next.collider->center);
      __builtin_prefetch(next.fields);
    }
    const Entry& e = entries_[i];
    const Transform& t = *e.transform;
    const Collider& c = *e.collider;
    const Transform* parent = e.parent == kNoParent ? nullptr : parents_[e.parent].transform;
    // A new parent link counts as a move even when the local values are equal, since the world
    // pose depends on the parent.
    bool moved = t.parent() != parent || (parent && parents_[e.parent].changed) || t.localPosition() != e.position ||
                 t.localRotation() != e.rotation || t.localScale() != e.scale;
    if (moved || c.center != e.center || c.isTrigger != e.trigger || !SameBytes(e.fields, e.shape, e.fieldSize))
      changed.push_back(e.collider);
  }
  // Without this, a single parent move would report its children again in every later scan.
  for (Parent& p : parents_)
    if (p.changed) p.watch.Capture(*p.transform, nullptr);
}

}  // namespace fr
