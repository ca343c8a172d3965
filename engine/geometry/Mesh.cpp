/*
 * Generates the primitive shapes as indexed triangle lists centred on the origin, with a normal
 * and a texture coordinate for each vertex. Sphere and Capsule describe their outline as rows and
 * let AddRows stitch them, Wheel turns a finished Cylinder, and the others emit their vertices
 * directly. Primitive maps a type and a size to these builders. Triangles run counter-clockwise
 * seen from outside, and new index code must keep that order.
 */
#include "engine/geometry/Mesh.h"

#include <algorithm>
#include <cmath>

namespace fr {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The three arrays run in parallel, so one index addresses position, normal and texture coordinate
// together; growing only one would misalign the rest.
void AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// Scales positions by s and corrects the normals (inverse scale, renormalised).
void ScaleMesh(Mesh& m, const glm::vec3& s) {
  // A size of 0 on an axis gives an inverse of 0 instead of a division by zero. Scaling x by 2
  // turns the normal (0.707, 0.707, 0) into (0.354, 0.707, 0), renormalised to about (0.447,
  // 0.894, 0).
  const glm::vec3 inv(s.x != 0.0f ? 1.0f / s.x : 0.0f, s.y != 0.0f ? 1.0f / s.y : 0.0f,
                      s.z != 0.0f ? 1.0f / s.z : 0.0f);
  for (auto& p : m.positions) p *= s;
  for (auto& n : m.normals) {
    glm::vec3 c = n * inv;
    const float len = glm::length(c);
    n = len > 0.0f ? c / len : n;
  }
}

// Rows of rings around Y: each row is (y, radius, normal y, normal radial scale, v).
struct Row {
  // Rows must be listed from top to bottom, or the triangles face inwards. A radius of exactly 0
  // marks a pole.
  float y, radius, ny, nr, v;
};

void AddRows(Mesh& m, const std::vector<Row>& rows, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  // One more column than segments: the last repeats the first position with u = 1 instead of 0, so
  // the texture does not run backwards across the seam.
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (const Row& r : rows)
    for (int i = 0; i <= segments; ++i) {
      const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      AddVertex(m, {r.radius * c, r.y, r.radius * s}, glm::normalize(glm::vec3(r.nr * c, r.ny, r.nr * s)),
                {static_cast<float>(i) / static_cast<float>(segments), r.v});
    }
  for (size_t j = 0; j + 1 < rows.size(); ++j) {
    const bool topPole = rows[j].radius == 0.0f;
    const bool bottomPole = rows[j + 1].radius == 0.0f;
    if (rows[j].y == rows[j + 1].y) continue;  // a band of no height
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      const uint32_t a = base + static_cast<uint32_t>(j) * stride + i;  // upper row
      const uint32_t b = a + 1;
      const uint32_t c = a + stride;  // lower row
      const uint32_t d = c + 1;
      // At a pole the whole row shares one position, so one triangle of each quad would have no
      // area and is left out. A sphere of 3 segments and 2 rings thus gets 3 triangles in each
      // band, 6 in all.
      if (!bottomPole) AddTriangle(m, c, a, d);
      if (!topPole) AddTriangle(m, d, a, b);
    }
  }
}

}  // namespace

glm::vec3 Mesh::BoundsMin() const {
  if (positions.empty()) return glm::vec3(0.0f);
  // Starts from a real vertex; starting from zero would stretch the bounds to the origin for a
  // mesh that lies away from it.
  glm::vec3 lo = positions.front();
  for (const auto& p : positions) lo = glm::min(lo, p);
  return lo;
}

glm::vec3 Mesh::BoundsMax() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 hi = positions.front();
  for (const auto& p : positions) hi = glm::max(hi, p);
  return hi;
}

Mesh Mesh::Box(const glm::vec3& size) {
  Mesh m;
  m.name = "Box";
  const glm::vec3 half = size * 0.5f;
  struct Face {
    glm::vec3 n, u, v;  // u x v = n
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // Each face has four vertices of its own so its normal stays flat, 24 in total. For size (2, 4,
  // 6) the first corner of the +X face is (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
  for (const Face& f : faces) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (const glm::vec2& c : corners)
      AddVertex(m, (f.n + f.u * c.x + f.v * c.y) * half, f.n, {(c.x + 1.0f) * 0.5f, (c.y + 1.0f) * 0.5f});
    AddTriangle(m, base, base + 1, base + 2);
    AddTriangle(m, base, base + 2, base + 3);
  }
  return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
  // Fewer than three segments would enclose no volume.
  segments = std::max(segments, 3);
  Mesh m;
  m.name = "Cylinder";
  const float h = height * 0.5f;
  const uint32_t n = static_cast<uint32_t>(segments);
  // Side: pairs of (bottom, top) per column, the seam column repeated for the texture.
  for (uint32_t i = 0; i <= n; ++i) {
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    const float c = std::cos(phi), s = std::sin(phi);
    const float u = static_cast<float>(i) / static_cast<float>(n);
    AddVertex(m, {radius * c, -h, radius * s}, {c, 0, s}, {u, 0});
    AddVertex(m, {radius * c, h, radius * s}, {c, 0, s}, {u, 1});
  }
  for (uint32_t i = 0; i < n; ++i) {
    // Columns are stored in pairs, so for i = 1 the quad uses vertices 2, 3, 4 and 5.
    const uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    AddTriangle(m, b0, t0, b1);
    AddTriangle(m, b1, t0, t1);
  }
  // Caps: a centre and a ring each.
  for (int side = 0; side < 2; ++side) {
    const bool top = side == 0;
    const float y = top ? h : -h;
    const glm::vec3 normal(0, top ? 1.0f : -1.0f, 0);
    const uint32_t centre = static_cast<uint32_t>(m.positions.size());
    // The caps repeat the rim positions because their normals point along Y while those of the
    // side point outwards.
    AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    for (uint32_t i = 0; i <= n; ++i) {
      const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
      const float c = std::cos(phi), s = std::sin(phi);
      AddVertex(m, {radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t r0 = centre + 1 + i, r1 = r0 + 1;
      // The bottom cap is seen from below, so its order is reversed to face outwards as well.
      if (top)
        AddTriangle(m, centre, r1, r0);
      else
        AddTriangle(m, centre, r0, r1);
    }
  }
  return m;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Mesh m;
  m.name = "Sphere";
  std::vector<Row> rows;
  for (int j = 0; j <= rings; ++j) {
    const float theta = kPi * static_cast<float>(j) / static_cast<float>(rings);
    float s = std::sin(theta);
    // The float sine of pi is not exactly 0, and AddRows recognises a pole only by an exact 0.
    if (j == 0 || j == rings) s = 0.0f;
    const float c = std::cos(theta);
    rows.push_back({radius * c, radius * s, c, s, 1.0f - static_cast<float>(j) / static_cast<float>(rings)});
  }
  AddRows(m, rows, segments);
  return m;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  Mesh m;
  m.name = "Capsule";
  // The height includes both round ends. Radius 0.5 and height 2 leave hc = 0.5; a height below
  // the diameter is raised to it, giving a sphere with hc = 0.
  const float total = std::max(height, 2.0f * radius);
  const float hc = total * 0.5f - radius;  // half length of the straight part
  std::vector<Row> rows;
  auto v = [&](float y) { return total > 0.0f ? y / total + 0.5f : 0.5f; };
  for (int half = 0; half < 2; ++half) {
    for (int j = 0; j <= capRings; ++j) {
      const float k = static_cast<float>(j) / static_cast<float>(capRings);
      // The first half runs from the top pole to the equator, the second from the equator to the
      // bottom pole. The equator appears twice, at hc and -hc, and the band between the two rows
      // forms the straight part.
      const float theta = half == 0 ? 0.5f * kPi * k : 0.5f * kPi * (1.0f + k);
      float s = std::sin(theta);
      if ((half == 0 && j == 0) || (half == 1 && j == capRings)) s = 0.0f;
      // Exact zeros at the equator put both rows at the same y when hc is 0, so AddRows drops the
      // empty band between them.
      const float c = (half == 0 && j == capRings) || (half == 1 && j == 0) ? 0.0f : std::cos(theta);
      const float y = (half == 0 ? hc : -hc) + radius * c;
      rows.push_back({y, radius * s, c, s, v(y)});
    }
  }
  AddRows(m, rows, segments);
  return m;
}

Mesh Mesh::Plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  Mesh m;
  m.name = "Plane";
  const uint32_t n = static_cast<uint32_t>(subdivisions);
  for (uint32_t iz = 0; iz <= n; ++iz)
    for (uint32_t ix = 0; ix <= n; ++ix) {
      const float fx = static_cast<float>(ix) / static_cast<float>(n);
      const float fz = static_cast<float>(iz) / static_cast<float>(n);
      AddVertex(m, {(fx - 0.5f) * width, 0, (fz - 0.5f) * depth}, {0, 1, 0}, {fx, fz});
    }
  for (uint32_t iz = 0; iz < n; ++iz)
    for (uint32_t ix = 0; ix < n; ++ix) {
      // With n = 2, the cell iz = 1, ix = 0 has a = 3, b = 4, c = 6 and d = 7. The order a, c, b
      // makes the face point up.
      const uint32_t a = iz * (n + 1) + ix, b = a + 1, c = a + n + 1, d = c + 1;
      AddTriangle(m, a, c, b);
      AddTriangle(m, b, c, d);
    }
  return m;
}

Mesh Mesh::Wheel(float radius, float width, int segments) {
  Mesh m = Cylinder(radius, width, segments);
  m.name = "Wheel";
  // A quarter turn about Z takes the Y axis to X; a rotation keeps the winding.
  auto turn = [](const glm::vec3& p) { return glm::vec3(p.y, -p.x, p.z); };
  for (auto& p : m.positions) p = turn(p);
  // Normals take the same turn as positions; a pure rotation needs no inverse scale or
  // renormalising.
  for (auto& n : m.normals) n = turn(n);
  return m;
}

Mesh Mesh::Primitive(PrimitiveType type, const glm::vec3& size) {
  switch (type) {
    case PrimitiveType::Box: return Box(size);
    case PrimitiveType::Cylinder: {
      // Built with diameter and height 1, so scaling by size gives exactly those extents, and an
      // elliptical section when x and z differ.
      Mesh m = Cylinder(0.5f, 1.0f);
      ScaleMesh(m, size);
      return m;
    }
    case PrimitiveType::Sphere: {
      Mesh m = Sphere(0.5f);
      ScaleMesh(m, size);
      return m;
    }
    // Built at its final size instead of being scaled, which would flatten the round ends; size.z
    // has no effect.
    case PrimitiveType::Capsule: return Capsule(size.x * 0.5f, size.y);
    case PrimitiveType::Plane: return Plane(size.x, size.z);
    // The wheel's axle lies along X, so size.x is its width and size.y its diameter; size.z is not
    // used.
    case PrimitiveType::Wheel: return Wheel(size.y * 0.5f, size.x);
  }
  // Reached only by a value outside the listed enumerators, which gets a box.
  return Box(size);
}

}  // namespace fr
