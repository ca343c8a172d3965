/*
 * Puts a body record on the shared queue at its first transform change; the queued flag prevents
 * duplicate entries.
 */
#include "engine/physics/BodyRecord.h"

#include <btBulletDynamicsCommon.h>

namespace fr {

BodyRecord::BodyRecord(RigidBody& b, PhysicsSyncQueue& q) : component(b), queue(q) {}
BodyRecord::~BodyRecord() = default;

void BodyRecord::OnTransformChanged(const Transform&, uint32_t) {
  if (queued) return;
  queued = true;
  queue.bodies.push_back(this);
}

}  // namespace fr
