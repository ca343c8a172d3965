#pragma once
// A box centred on `center`, `size` in the object's local units (scaled by its lossy scale).
#include "engine/physics/Collider.h"

namespace fr {

class BoxCollider : public Collider {
 public:
  // Designer field: full edge lengths before scaling.
  glm::vec3 size{1.0f};

  std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const override;

 protected:
  // Edge lengths in params[0..2].
  void DescribeShape(ShapeDesc& desc) const override;
};

}  // namespace fr
