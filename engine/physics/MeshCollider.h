#pragma once
// A triangle mesh surface (not a solid volume), offset by `center` and scaled by the lossy scale.
// Meant for static level geometry; on a body it follows the body without adding mass and without
// being pushed. A missing or malformed mesh logs an error naming the object and the collider
// takes no part in physics until a valid mesh is set.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace fr {

class MeshCollider : public Collider {
 public:
  // Designer field; shared, never modified through the collider. Replacing it rebuilds the shape.
  std::shared_ptr<const PhysicsMesh> mesh;

  MeshCollider();
  ~MeshCollider() override;

  // The shape keeps the mesh it was built from alive while it exists.
  std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const override;
  bool concave() const override { return true; }

 protected:
  // The mesh's identity as the resource: another mesh object rebuilds the shape.
  void DescribeShape(ShapeDesc& desc) const override { desc.resource = mesh.get(); }
};

}  // namespace fr
