#pragma once
// Triangle data for a MeshCollider: positions and three indices per triangle.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace fr {

struct PhysicsMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // a multiple of 3, each below vertices.size()
};

}  // namespace fr
