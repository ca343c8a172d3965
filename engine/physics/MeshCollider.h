#pragma once
// A triangle mesh surface (not a solid volume), offset by `center` and scaled by the lossy scale.
// Meant for static level geometry; on a body it follows the body without adding mass and without
// being pushed. A missing or malformed mesh logs an error naming the object and the collider
// takes no part in physics until a valid mesh is set.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace fr {

class MeshCollider : public Collider {
 public:
  // Designer field; shared, never modified through the collider. Replacing it rebuilds the shape.
  std::shared_ptr<const PhysicsMesh> mesh;

  MeshCollider();
  ~MeshCollider() override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
  // The mesh's identity: another mesh object rebuilds the shape.
  ShapeFields shapeFields() const override { return {&mesh, sizeof(mesh)}; }
  bool concave() const override { return true; }

 private:
  std::shared_ptr<const PhysicsMesh> builtMesh_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};

}  // namespace fr
