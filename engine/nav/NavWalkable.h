#pragma once
// Marks static geometry for the navigation mesh: a box (default) or a triangle list in the
// object's local space, placed in the world by the object's transform at build time. Walkable
// geometry gives ground where its slope allows; an obstacle carves a hole instead. Moving or
// changing it has no effect until the mesh is rebuilt (NavMeshSystem::Rebuild, or a scene load).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fr {

class NavWalkable : public Component {
 public:
  // Designer fields.
  glm::vec3 size{1.0f};    // box edge lengths, used when `vertices` is empty
  glm::vec3 center{0.0f};  // box centre in local space
  std::vector<glm::vec3> vertices;  // local-space triangle corners; replaces the box when set
  std::vector<uint32_t> triangles;  // three indices per triangle; ground faces wound so that cross(b - a, c - a) points up
  bool obstacle = false;            // true: blocks walking (its footprint and what stands on it)

  // Appends this geometry in world space. Triangles with an index out of range are skipped;
  // false when any was (the rest is still appended).
  bool AppendWorldTriangles(std::vector<float>& verts, std::vector<int>& tris) const;
  // The world-space corners of the box (8 points); empty when `vertices` is used.
  std::vector<glm::vec3> WorldBoxCorners() const;
  // True when the geometry is the box.
  bool isBox() const { return vertices.empty(); }
};

}  // namespace fr
