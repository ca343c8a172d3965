#pragma once
// Field tables of the physics components, so that scene files can place bodies and colliders.
namespace fr {

class TypeRegistry;

// Registers RigidBody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider under their
// class names with their designer fields (a body's settings through its setters; a collision
// mesh as a primitive or a triangle list, see PhysicsMeshCodec.h). Calling it again registers
// the same tables afresh.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace fr
