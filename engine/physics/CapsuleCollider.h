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

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
  // radius, height and direction lie next to each other.
  ShapeFields shapeFields() const override {
    return {&radius, static_cast<size_t>(reinterpret_cast<const char*>(&direction + 1) -
                                         reinterpret_cast<const char*>(&radius))};
  }
};

}  // namespace fr
