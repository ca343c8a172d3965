#pragma once
// The six planes of a view-projection (or light) matrix with OpenGL's clip range (-w..w on every
// axis), for throwing away boxes that cannot reach the screen. Conservative: a box is only
// reported outside when it lies wholly behind one plane.
#include <array>

#include <glm/glm.hpp>

namespace fr {

struct Box {
  glm::vec3 min{0.0f}, max{0.0f};
};

// The world-space box around a mesh-space box under `model`.
Box TransformBox(const glm::mat4& model, const Box& local);

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  bool Intersects(const Box& box) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz normal pointing inside, w offset
};

}  // namespace fr
