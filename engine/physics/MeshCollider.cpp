#include "engine/physics/MeshCollider.h"

#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"

namespace fr {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) {
  builtMesh_ = mesh;
  triangles_.reset();
  bvh_.reset();
  if (!mesh) {
    Log::Error("MeshCollider on " + ObjectPath() + " has no mesh");
    return nullptr;
  }
  const PhysicsMesh& m = *mesh;
  if (m.indices.empty() || m.indices.size() % 3 != 0) {
    Log::Error("MeshCollider on " + ObjectPath() + " has an invalid mesh: " + std::to_string(m.indices.size()) +
               " indices are not whole triangles");
    return nullptr;
  }
  for (uint32_t i : m.indices)
    if (i >= m.vertices.size()) {
      Log::Error("MeshCollider on " + ObjectPath() + " has an invalid mesh: index " + std::to_string(i) +
                 " is out of range (" + std::to_string(m.vertices.size()) + " vertices)");
      return nullptr;
    }
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(m.indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(m.vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  triangles_ = std::make_unique<btTriangleIndexVertexArray>();
  triangles_->addIndexedMesh(part, PHY_INTEGER);
  bvh_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
  return std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), btVector3(scale.x, scale.y, scale.z));
}


}  // namespace fr
