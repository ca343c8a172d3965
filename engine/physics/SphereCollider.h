#pragma once
// A sphere centred on `center`; its radius is scaled by the largest axis of the lossy scale.
#include "engine/physics/Collider.h"

namespace fr {

class SphereCollider : public Collider {
 public:
  // Designer field.
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
  ShapeFields shapeFields() const override { return {&radius, sizeof(radius)}; }
};

}  // namespace fr
