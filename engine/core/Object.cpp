/*
 * Gives each Object a slot in a process-wide table, so that an outdated id can be recognised
 * instead of followed. The constructor claims a slot, Unregister empties it, and Find compares
 * generations.
 */
#include "engine/core/Object.h"

#include <vector>

namespace fr {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so index 0 is always "none"
  std::vector<uint32_t> freeList;
};

Table& Objects() {
  static Table* table = new Table();  // outlives static destructors of objects that still hold refs
  return *table;
}

}  // namespace

Object::Object() {
  Table& t = Objects();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() { Unregister(); }

void Object::Unregister() {
  // Generation 0 marks an id already given up, so the destructor does nothing after an earlier
  // Unregister.
  if (id_.generation == 0) return;
  Table& t = Objects();
  Slot& slot = t.slots[id_.index];
  if (slot.object == this) {
    slot.object = nullptr;
    // Raised on release so that old ids stop matching: if slot 5 held generation 1, its next
    // object gets generation 2. Wrapping to 0 is skipped because 0 means no object.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(id_.index);
  }
  id_.generation = 0;
}

Object* Object::Find(ObjectId id) {
  if (id.generation == 0) return nullptr;
  Table& t = Objects();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace fr
