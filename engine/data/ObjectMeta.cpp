/*
 * Keeps one record per object slot in a table beside the objects, keyed by handle index. The
 * stored generation tells whether a record belongs to the object asked about or to an earlier one
 * in that slot.
 */
#include "engine/data/ObjectMeta.h"

#include <unordered_map>

#include "engine/core/GameObject.h"

namespace fr {
namespace {

struct Entry {
  uint32_t generation = 0;
  ObjectMeta meta;
};

std::unordered_map<uint32_t, Entry>& Table() {
  // Allocated once and never freed, so the table stays usable during static destruction at exit.
  static auto* table = new std::unordered_map<uint32_t, Entry>();
  return *table;
}

}  // namespace

ObjectMeta* ObjectMeta::Find(const GameObject& object) {
  auto& t = Table();
  auto it = t.find(object.Id().index);
  if (it == t.end()) return nullptr;
  if (it->second.generation != object.Id().generation) {
    t.erase(it);  // left by an earlier object in the same slot
    return nullptr;
  }
  return &it->second.meta;
}

ObjectMeta& ObjectMeta::Of(const GameObject& object) {
  auto& entry = Table()[object.Id().index];
  // With slot 5 holding generation 1, an object of generation 2 there gets the same entry, reset
  // to empty.
  if (entry.generation != object.Id().generation) {
    entry.generation = object.Id().generation;
    entry.meta = ObjectMeta();
  }
  return entry.meta;
}

void ObjectMeta::Forget(const GameObject& object) {
  auto& t = Table();
  auto it = t.find(object.Id().index);
  if (it != t.end() && it->second.generation == object.Id().generation) t.erase(it);
}

}  // namespace fr
