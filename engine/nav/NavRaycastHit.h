#pragma once
// Result of a walkability ray along the navigation mesh.
#include <glm/glm.hpp>

namespace fr {

struct NavRaycastHit {
  // True when the straight line leaves the walkable surface before its end (or starts off it;
  // then position is the start point and distance 0).
  bool hit = false;
  glm::vec3 position{0.0f};  // where the line stops: the hit point, or its end
  glm::vec3 normal{0.0f};    // horizontal normal of the edge that was hit; zero when none
  float distance = 0.0f;     // horizontal distance from the start to position
};

}  // namespace fr
