#pragma once
// A capsule centred on `center` along one local axis; `height` is the full length including both
// caps. The height scales with that axis, the radius with the larger of the other two.
#include "engine/physics/Collider.h"

namespace fr {

class CapsuleCollider : public Collider {
 public:
  // Designer fields.
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = X, 1 = Y, 2 = Z (other values read as Y)

  std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const override;

 protected:
  // Radius, height and the axis (as a number) in params[0..2].
  void DescribeShape(ShapeDesc& desc) const override;
};

}  // namespace fr
