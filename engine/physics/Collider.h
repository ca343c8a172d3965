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
// Designer fields are plain members; a change is picked up at the next physics step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/TransformWatch.h"

class btCollisionObject;
class btCollisionShape;

namespace fr {

class PhysicsWorld;
class RigidBody;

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

  // Most bytes of designer data a collider type describes its shape with.
  static constexpr size_t kShapeBytes = 16;

 protected:
  // A block of designer fields inside the collider.
  struct ShapeFields {
    const void* data;
    size_t size;  // at most kShapeBytes
  };

  // The shape in the collider's own frame (origin at `center`, axes of the object), sized by the
  // absolute lossy scale `scale`; nullptr when the designer data cannot make one (error logged).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) = 0;
  // The designer fields that describe the shape; a change of any of their bytes rebuilds it.
  virtual ShapeFields shapeFields() const = 0;
  // True for shapes that cannot be part of a moving compound (triangle meshes).
  virtual bool concave() const { return false; }

  // Object path ("root/child/name") for error messages.
  std::string ObjectPath() const;

 private:
  friend class PhysicsWorld;
  friend class TriggerTracker;
  friend class StaticWatchList;

  enum class Kind : uint8_t {
    None,           // not built (waiting, or no valid shape)
    Static,         // own static object
    StaticTrigger,  // own static object without contact response
    BodyShape,      // child of its body's compound shape
    BodyFollower,   // own object that follows its body (triggers and triangle meshes)
  };

  PhysicsWorld* physics_ = nullptr;
  Kind kind_ = Kind::None;
  bool registered_ = false;  // between OnEnable and OnDisable
  bool dirty_ = false;       // queued for (re)building
  RigidBody* body_ = nullptr;
  int childIndex_ = -1;  // index in the body's compound (BodyShape)
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  TransformWatch watch_;
  glm::vec3 builtScale_{0.0f};
  unsigned char builtShape_[kShapeBytes] = {};
  uint32_t staticSlot_ = 0;  // index in the world's static watch list (static kinds)
  bool builtTrigger_ = false;
  glm::vec3 builtCenter_{0.0f};
  // Pose relative to the body object's frame (body kinds) or in the world (static kinds).
  glm::vec3 pose_{0.0f};
  glm::quat poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace fr
