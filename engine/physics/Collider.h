#pragma once
// Base of the collision shapes of an object. A collider takes part in physics while it is active
// and enabled. It belongs to the nearest active RigidBody on its object or a parent
// (attachedRigidbody) and moves with it; without one it is static, and its object's transform
// places it (moving the object moves it at the next physics step).
//
// A trigger collider pushes nothing; after each physics step the physics world reports the
// colliders inside it to the components of both objects (OnTriggerEnter / Stay / Exit, see
// PhysicsWorld.h for order and timing).
//
// Designer fields are plain members; a change is picked up at the next physics step. The physics
// world keeps everything it builds from them; a collider type only describes its shape (Describe)
// and makes the Bullet shape from that description (BuildShape).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ShapeDesc.h"

class btCollisionShape;

namespace fr {

class PhysicsWorld;
class RigidBody;
struct ColliderRecord;

class Collider : public Component {
 public:
  // Designer fields.
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset of the shape in the object's local (scaled) space

  Collider();
  ~Collider() override;

  // The nearest active and enabled RigidBody on this object or a parent; nullptr for a static
  // collider. Reflects the hierarchy as it is now.
  RigidBody* attachedRigidbody() const;
  // The tag of the collider's object.
  const std::string& tag() const { return gameObject().tag; }
  bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }

  // Joins the physics world of its World (built at the next physics step, raycast or sync).
  void OnEnable() override;
  // Leaves the physics world; every trigger pair it was part of gets its exit right away.
  void OnDisable() override;

  // The shape as the designer fields describe it now, with `center` and `isTrigger`.
  ShapeDesc Describe() const;
  // The Bullet shape for a description this type made, in the collider's own frame (origin at
  // `center`, axes of the object), sized by the absolute lossy scale `scale`; it owns whatever
  // it refers to. nullptr when the data cannot make one (error logged).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const = 0;
  // True for shapes that cannot be part of a moving compound (triangle meshes).
  virtual bool concave() const { return false; }
  // Object path ("root/child/name") for error messages.
  std::string ObjectPath() const;
  // The physics world's record of the collider while it is registered, else nullptr.
  ColliderRecord* physicsRecord() const { return record_; }

 protected:
  // Fills the type's own numbers and resource of `desc`.
  virtual void DescribeShape(ShapeDesc& desc) const = 0;

 private:
  PhysicsWorld* physics_ = nullptr;  // while registered
  ColliderRecord* record_ = nullptr;
};

}  // namespace fr
