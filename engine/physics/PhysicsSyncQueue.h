#pragma once
// The colliders and bodies whose transforms changed since the physics world last synchronised
// them; each record is queued at most once (its `queued` flag) until the world takes it out.
#include <vector>

namespace fr {

struct BodyRecord;
struct ColliderRecord;

struct PhysicsSyncQueue {
  std::vector<ColliderRecord*> colliders;
  std::vector<BodyRecord*> bodies;
};

}  // namespace fr
