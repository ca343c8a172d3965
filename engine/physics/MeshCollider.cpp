/*
 * Checks a collider's mesh and builds a scaled Bullet triangle shape that reads the mesh's arrays
 * in place. The finished shape owns the whole chain behind it: the shared mesh, the index and
 * vertex view, and the unscaled tree shape.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"

namespace fr {
namespace {

// The triangle data Bullet reads from, built before the shape that refers to it.
struct MeshParts {
  // Member order matters. The view points into the mesh's arrays and the tree shape points to the
  // view, so destruction in reverse order frees each user before what it uses.
  std::shared_ptr<const PhysicsMesh> mesh;
  btTriangleIndexVertexArray triangles;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;
  explicit MeshParts(std::shared_ptr<const PhysicsMesh> m) : mesh(std::move(m)) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles.addIndexedMesh(part, PHY_INTEGER);
    // The shape keeps the address of the triangles member, so a MeshParts must stay where it was
    // constructed; holding it by unique_ptr allows ownership to move without moving the object.
    bvh = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
  }
};

// A scaled triangle mesh that owns its triangle data and keeps its mesh alive.
class OwnedMeshShape final : private std::unique_ptr<MeshParts>, public btScaledBvhTriangleMeshShape {
 public:
  // Bases are constructed in the order listed, so the parts exist when the scaled shape asks for
  // the tree, and they outlive it on destruction. A data member would be constructed too late for
  // this.
  OwnedMeshShape(std::unique_ptr<MeshParts> parts, const glm::vec3& scale)
      : std::unique_ptr<MeshParts>(std::move(parts)),
        btScaledBvhTriangleMeshShape(get()->bvh.get(), btVector3(scale.x, scale.y, scale.z)) {}
};

}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const ShapeDesc& desc, const glm::vec3& scale) const {
  // The description names this collider's current mesh (the world builds right after describing).
  if (!mesh || desc.resource != mesh.get()) {
    Log::Error("MeshCollider on " + ObjectPath() + " has no mesh");
    return nullptr;
  }
  const PhysicsMesh& m = *mesh;
  // An empty list counts as invalid too; the JSON codec lets one through, so it is stopped here.
  if (m.indices.empty() || m.indices.size() % 3 != 0) {
    Log::Error("MeshCollider on " + ObjectPath() + " has an invalid mesh: " + std::to_string(m.indices.size()) +
               " indices are not whole triangles");
    return nullptr;
  }
  // Bullet gets raw pointers, so an index past the end would read outside the vertex array.
  for (uint32_t i : m.indices)
    if (i >= m.vertices.size()) {
      Log::Error("MeshCollider on " + ObjectPath() + " has an invalid mesh: index " + std::to_string(i) +
                 " is out of range (" + std::to_string(m.vertices.size()) + " vertices)");
      return nullptr;
    }
  return std::make_unique<OwnedMeshShape>(std::make_unique<MeshParts>(mesh), scale);
}

}  // namespace fr
