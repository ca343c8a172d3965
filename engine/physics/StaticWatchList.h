#pragma once
// Per-step change detection for static colliders, laid out for a fast scan: one contiguous record
// per collider with the local values of its object and its shape fields as captured, and one
// shared record per parent object. A scan reports the colliders whose object, parent chain or
// designer fields changed since they were captured.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/TransformWatch.h"

namespace fr {

class Transform;

class StaticWatchList {
 public:
  // Remembers the collider as it is now.
  void Add(Collider& c);
  void Remove(Collider& c);
  // Takes the collider's current state as the new reference.
  void Recapture(Collider& c);
  // Appends the colliders that changed; parents are taken as the new reference afterwards.
  void Collect(std::vector<Collider*>& changed);
  size_t size() const { return entries_.size(); }
  Collider* at(size_t i) const { return entries_[i].collider; }

 private:
  static constexpr uint32_t kNoParent = UINT32_MAX;
  struct Entry {
    const Transform* transform;
    Collider* collider;
    const unsigned char* fields;  // the collider's shape fields
    uint32_t fieldSize;
    uint32_t parent;  // slot in parents_
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    glm::vec3 center;
    bool trigger;
    unsigned char shape[Collider::kShapeBytes];
  };
  struct Parent {
    const Transform* transform = nullptr;
    TransformWatch watch;
    int users = 0;
    bool changed = false;
  };
  void Fill(Entry& e, Collider& c);
  uint32_t Acquire(const Transform* parent);
  void Release(uint32_t slot);

  std::vector<Entry> entries_;
  std::vector<Parent> parents_;
  std::unordered_map<const Transform*, uint32_t> parentSlots_;
  std::vector<uint32_t> freeParents_;
};

}  // namespace fr
