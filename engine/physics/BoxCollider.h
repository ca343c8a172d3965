#pragma once
// A box centred on `center`, `size` in the object's local units (scaled by its lossy scale).
#include "engine/physics/Collider.h"

namespace fr {

class BoxCollider : public Collider {
 public:
  // Designer field: full edge lengths before scaling.
  glm::vec3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
  ShapeFields shapeFields() const override { return {&size, sizeof(size)}; }
};

}  // namespace fr
