#pragma once
// Triangle mesh data (positions, unit normals, texture coordinates, indices) and the primitive
// shapes the scenes are built from. Triangles wind counter-clockwise seen from outside (the side
// the normals point to); every shape is centred on the origin.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fr {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Wheel };

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;  // three per triangle

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  // Smallest and largest corner of the positions ((0,0,0) for an empty mesh).
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

  // 24 vertices (4 per face, flat normals), 36 indices.
  static Mesh Box(const glm::vec3& size);
  // Axis along Y from -height/2 to height/2, with caps. segments >= 3:
  // 4 * segments + 6 vertices, 12 * segments indices.
  static Mesh Cylinder(float radius, float height, int segments = 24);
  // segments >= 3 around, rings >= 2 from pole to pole:
  // (rings + 1) * (segments + 1) vertices, 6 * segments * (rings - 1) indices.
  static Mesh Sphere(float radius, int segments = 24, int rings = 16);
  // Total height (caps included, at least 2 * radius), axis along Y; capRings >= 1 per half:
  // 2 * (capRings + 1) * (segments + 1) vertices, 12 * segments * capRings indices (the side band
  // is left out, 6 * segments fewer, when the height is 2 * radius or less).
  static Mesh Capsule(float radius, float height, int segments = 24, int capRings = 8);
  // Flat in XZ facing +Y, subdivisions >= 1 per side:
  // (subdivisions + 1)^2 vertices, 6 * subdivisions^2 indices.
  static Mesh Plane(float width, float depth, int subdivisions = 1);
  // A cylinder whose axis is X (rolls about X), radius and width along X; counts as Cylinder.
  static Mesh Wheel(float radius, float width, int segments = 24);
  // A primitive filling the box `size`: Box as is; Cylinder and Sphere scaled to it; Capsule of
  // diameter size.x and height size.y; Plane of size.x by size.z; Wheel of width size.x and
  // diameter size.y.
  static Mesh Primitive(PrimitiveType type, const glm::vec3& size);
};

}  // namespace fr
