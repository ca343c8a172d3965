// Primitive meshes: vertex and index counts, unit normals, outward winding, extents.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/epsilon.hpp>

#include "engine/geometry/Mesh.h"

namespace fr {
namespace {

struct Shape {
  std::string name;
  Mesh mesh;
  size_t vertices;
  size_t indices;
  glm::vec3 extent;  // half size along each axis
};

// The counts can be worked out by hand. A box has 6 faces of 4 corners, so 24 vertices, and 6 * 2
// * 3 = 36 indices. The sphere's 9 by 5 points give 45 vertices; its 8 * 4 cells would take 192
// indices, less 48 for triangles that collapse at the poles, so 144. The short capsule has no
// straight part, which costs it 48 indices against the long one.
std::vector<Shape> Shapes() {
  return {
      {"box", Mesh::Box({2, 4, 6}), 24, 36, {1, 2, 3}},
      {"cylinder", Mesh::Cylinder(0.5f, 2.0f, 8), 38, 96, {0.5f, 1, 0.5f}},
      {"sphere", Mesh::Sphere(1.5f, 8, 4), 45, 144, {1.5f, 1.5f, 1.5f}},
      {"capsule", Mesh::Capsule(0.5f, 2.0f, 8, 2), 54, 192, {0.5f, 1, 0.5f}},
      {"short capsule", Mesh::Capsule(0.5f, 0.5f, 8, 2), 54, 144, {0.5f, 0.5f, 0.5f}},
      {"plane", Mesh::Plane(4, 2, 2), 9, 24, {2, 0, 1}},
      {"wheel", Mesh::Wheel(0.4f, 0.3f, 12), 54, 144, {0.15f, 0.4f, 0.4f}},
  };
}

TEST(MeshTest, CountsFollowTheShapeParameters) {
  for (const Shape& s : Shapes()) {
    EXPECT_EQ(s.mesh.vertexCount(), s.vertices) << s.name;
    EXPECT_EQ(s.mesh.indices.size(), s.indices) << s.name;
    EXPECT_EQ(s.mesh.normals.size(), s.mesh.vertexCount()) << s.name;
    EXPECT_EQ(s.mesh.uvs.size(), s.mesh.vertexCount()) << s.name;
  }
}

TEST(MeshTest, NormalsAreUnitLengthAndTrianglesFaceTheirNormals) {
  for (const Shape& s : Shapes()) {
    const Mesh& m = s.mesh;
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-5f) << s.name;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
      // Asserted before the positions are read, since an index past the end would make the lines
      // below read outside the arrays.
      ASSERT_LT(std::max({a, b, c}), m.vertexCount()) << s.name;
      const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
      ASSERT_GT(glm::length(face), 1e-7f) << s.name << " triangle " << i / 3 << " has no area";
      const glm::vec3 vertexNormals = m.normals[a] + m.normals[b] + m.normals[c];
      // The cross product points to the side from which a, b, c run counterclockwise; a positive
      // dot product puts the normals on that side.
      ASSERT_GT(glm::dot(face, vertexNormals), 0.0f) << s.name << " triangle " << i / 3 << " faces inwards";
    }
  }
}

TEST(MeshTest, ExtentsMatchTheRequestedSize) {
  for (const Shape& s : Shapes()) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(s.mesh.BoundsMax(), s.extent, 1e-5f))) << s.name;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(s.mesh.BoundsMin(), -s.extent, 1e-5f))) << s.name;
  }
}

TEST(MeshTest, PrimitivesFillTheirSizeBox) {
  const glm::vec3 size(2, 3, 4);
  struct Case {
    PrimitiveType type;
    glm::vec3 extent;
  };
  // Half of 2, 3, 4 is 1, 1.5, 2. The capsule stays round, so its z extent is 1 and not 2; the
  // wheel is round in y and z, with x as its half width.
  for (const Case& c : {Case{PrimitiveType::Box, {1, 1.5f, 2}}, Case{PrimitiveType::Cylinder, {1, 1.5f, 2}},
                        Case{PrimitiveType::Sphere, {1, 1.5f, 2}}, Case{PrimitiveType::Capsule, {1, 1.5f, 1}},
                        Case{PrimitiveType::Plane, {1, 0, 2}}, Case{PrimitiveType::Wheel, {1, 1.5f, 1.5f}}}) {
    const Mesh m = Mesh::Primitive(c.type, size);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(m.BoundsMax(), c.extent, 1e-5f))) << static_cast<int>(c.type);
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-5f) << static_cast<int>(c.type);
  }
}

// The minimum is 3 segments for the cylinder, 3 by 2 for the sphere and 1 for the plane, whose
// single cell has 4 vertices. An empty mesh reports a zero bound.
TEST(MeshTest, TooFewSegmentsAreRaisedToTheMinimum) {
  EXPECT_EQ(Mesh::Cylinder(1, 1, 1).vertexCount(), Mesh::Cylinder(1, 1, 3).vertexCount());
  EXPECT_EQ(Mesh::Sphere(1, 0, 0).indices.size(), Mesh::Sphere(1, 3, 2).indices.size());
  EXPECT_EQ(Mesh::Plane(1, 1, -4).vertexCount(), 4u);
  EXPECT_EQ(Mesh().BoundsMax(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace fr
