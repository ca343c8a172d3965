/*
 * Joins a collider to the physics world on enable and takes it out on disable or destruction. The
 * world pointer and the record pointer are set and cleared together, so testing the first covers
 * both.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace fr {

Collider::Collider() = default;

Collider::~Collider() {
  // The world is being torn down without hooks: leave Bullet quietly.
  if (physics_) physics_->Remove(*record_, false);
}

RigidBody* Collider::attachedRigidbody() const {
  if (physics_)
    if (RigidBody* b = physics_->AttachedBody(*record_)) return b;
  // Without a body from the physics world, the search climbs from the collider's own object, so
  // the nearest usable body wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->IsAlive() && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::OnEnable() {
  if (physics_) return;
  physics_ = &PhysicsWorld::Of(world());
  record_ = &physics_->Add(*this);
}

void Collider::OnDisable() {
  if (!physics_) return;
  PhysicsWorld* p = physics_;
  ColliderRecord* r = record_;
  // Cleared before Remove, which can report trigger exits: code run from there already sees the
  // collider as unregistered.
  physics_ = nullptr;
  record_ = nullptr;
  p->Remove(*r, true);
}

ShapeDesc Collider::Describe() const {
  ShapeDesc d;
  d.center = center;
  d.isTrigger = isTrigger;
  DescribeShape(d);
  return d;
}

std::string Collider::ObjectPath() const {
  std::string path = gameObject().name;
  for (const Transform* t = transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

}  // namespace fr
