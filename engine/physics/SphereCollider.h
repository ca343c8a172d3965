#pragma once
// A sphere centred on `center`; its radius is scaled by the largest axis of the lossy scale.
#include "engine/physics/Collider.h"

namespace fr {

class SphereCollider : public Collider {
 public:
  // Designer field.
  float radius = 0.5f;

  std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const override;

 protected:
  // The radius in params[0].
  void DescribeShape(ShapeDesc& desc) const override { desc.params[0] = radius; }
};

}  // namespace fr
