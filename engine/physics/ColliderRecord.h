#pragma once
// What the physics world keeps for one registered collider: how it takes part (static, part of a
// body's compound, or following a body), its Bullet objects, the description and scale it was
// built with and its pose. The record watches the collider's transform and queues itself when it
// moves, so idle colliders cost nothing per step.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/TransformObserver.h"
#include "engine/physics/PhysicsSyncQueue.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/physics/TransformWatch.h"

class btCollisionObject;
class btCollisionShape;

namespace fr {

class Collider;
struct BodyRecord;

struct ColliderRecord final : TransformObserver {
  enum class Kind : uint8_t {
    None,           // not built (waiting, or no valid shape)
    Static,         // own static object
    StaticTrigger,  // own static object without contact response
    BodyShape,      // child of its body's compound shape
    BodyFollower,   // own object that follows its body (triggers and triangle meshes)
  };

  ColliderRecord(Collider& c, PhysicsSyncQueue& q);
  ~ColliderRecord() override;
  ColliderRecord(const ColliderRecord&) = delete;
  ColliderRecord& operator=(const ColliderRecord&) = delete;

  // Queues the record for the next synchronisation.
  void OnTransformChanged(const Transform& t, uint32_t tag) override;

  Collider& collider;
  PhysicsSyncQueue& queue;
  Kind kind = Kind::None;
  BodyRecord* body = nullptr;
  int childIndex = -1;  // index in the body's compound (BodyShape)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  ShapeDesc built;
  glm::vec3 builtScale{0.0f};
  // Pose relative to the body object's frame (body kinds) or in the world (static kinds).
  glm::vec3 pose{0.0f};
  glm::quat poseRotation{1.0f, 0.0f, 0.0f, 0.0f};
  TransformWatch watch;     // body kinds: the chain from the collider up to its body
  size_t slot = 0;          // index in the world's collider list
  bool pending = false;     // waiting to be (re)built
  bool queued = false;      // in the sync queue
};

}  // namespace fr
