#pragma once
// The world-space input of a navigation mesh build: every triangle of the active NavWalkable
// components, each flagged walkable or obstacle, in hierarchy order (so the same scene always
// gives the same geometry and the same hash).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavMeshSettings.h"

namespace fr {

class World;
class NavWalkable;

class NavGeometry {
 public:
  std::vector<float> verts;            // x, y, z per vertex
  std::vector<int> tris;               // three vertex indices per triangle
  std::vector<unsigned char> obstacle;  // 1 per triangle that blocks, 0 per walkable one

  // Gathers the geometry of every active and enabled NavWalkable of the world. Bad triangle
  // lists are reported (one warning per component) and their bad triangles skipped.
  static NavGeometry Collect(const World& world);
  // Adds one component's triangles; false when some of its triangles were skipped.
  bool Add(const NavWalkable& walkable);

  int vertexCount() const { return static_cast<int>(verts.size() / 3); }
  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
  // True when no walkable triangle exists (obstacles alone make no mesh).
  bool hasWalkable() const;
  // Bounds of all vertices; meaningful when there is at least one triangle.
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  // Equal for equal geometry and settings; used as the mesh's cache key.
  uint64_t Hash(const NavMeshSettings& settings) const;
};

}  // namespace fr
