/*
 * Describes the physics components to the type registry by binding names to member pointers.
 * Bodies are written through setters, while collider fields are bound as plain members that the
 * physics world later compares with what it built.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/geometry/GeometryTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMeshCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace fr {
namespace {

// The fields every collider has.
template <class T>
ComponentTypeBuilder<T>& ColliderFields(ComponentTypeBuilder<T>& b) {
  // The pointers name members of Collider itself, so one template serves all four collider types;
  // returning the builder lets each caller chain its own shape fields after these two.
  return b.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& r) {
  RegisterPrimitiveTypeEnum(r);  // collision meshes name their primitive

  // Each property pairs a getter with a setter, so a loaded value takes the same path as a call
  // from code. The two Op entries bind the same setters as callable operations.
  r.Register<RigidBody>("RigidBody")
      .Property("mass", &RigidBody::mass, &RigidBody::SetMass)
      .Property("isKinematic", &RigidBody::isKinematic, &RigidBody::SetKinematic)
      .Property("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity)
      .Property("drag", &RigidBody::drag, &RigidBody::SetDrag)
      .Property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag)
      .Property("freezeRotation", &RigidBody::freezeRotation, &RigidBody::SetFreezeRotation)
      .Op("SetKinematic", &RigidBody::SetKinematic)
      .Op("SetUseGravity", &RigidBody::SetUseGravity);

  auto box = r.Register<BoxCollider>("BoxCollider");
  ColliderFields(box).Field("size", &BoxCollider::size);

  auto sphere = r.Register<SphereCollider>("SphereCollider");
  ColliderFields(sphere).Field("radius", &SphereCollider::radius);

  auto capsule = r.Register<CapsuleCollider>("CapsuleCollider");
  ColliderFields(capsule)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);

  auto mesh = r.Register<MeshCollider>("MeshCollider");
  ColliderFields(mesh).Field("mesh", &MeshCollider::mesh);
}

}  // namespace fr
