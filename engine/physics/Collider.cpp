#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace fr {

Collider::Collider() = default;

Collider::~Collider() {
  // The world is being torn down without hooks: leave Bullet quietly.
  if (physics_ && registered_) physics_->Unregister(*this, false);
}

RigidBody* Collider::attachedRigidbody() const {
  if (body_ && registered_) return body_;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->IsAlive() && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::OnEnable() {
  physics_ = &PhysicsWorld::Of(world());
  physics_->Register(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this, true);
}

std::string Collider::ObjectPath() const {
  std::string path = gameObject().name;
  for (const Transform* t = transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

}  // namespace fr
