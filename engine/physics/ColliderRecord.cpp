/*
 * Queues a collider record when its transform changes; the queued flag limits it to one entry
 * until it is reset.
 */
#include "engine/physics/ColliderRecord.h"

#include <btBulletDynamicsCommon.h>

namespace fr {

ColliderRecord::ColliderRecord(Collider& c, PhysicsSyncQueue& q) : collider(c), queue(q) {}
ColliderRecord::~ColliderRecord() = default;

void ColliderRecord::OnTransformChanged(const Transform&, uint32_t) {
  if (queued) return;
  queued = true;
  queue.colliders.push_back(this);
}

}  // namespace fr
