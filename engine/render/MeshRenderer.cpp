/*
 * Chooses the mesh and material a renderer draws, creating either only on demand. Primitive meshes
 * are shared through a cache of weak pointers, and each renderer's primitiveMesh_ is what keeps
 * its entry alive. ownMaterial_ records whether material_ may be changed without affecting others.
 */
#include "engine/render/MeshRenderer.h"

#include <map>
#include <tuple>

namespace fr {
namespace {

// Primitive meshes by kind and size, kept while some renderer uses them.
std::shared_ptr<const Mesh> SharedPrimitive(PrimitiveType type, const glm::vec3& size) {
  static std::map<std::tuple<int, float, float, float>, std::weak_ptr<const Mesh>> cache;
  const auto key = std::make_tuple(static_cast<int>(type), size.x, size.y, size.z);
  if (auto it = cache.find(key); it != cache.end())
    if (auto mesh = it->second.lock()) return mesh;
  auto mesh = std::make_shared<const Mesh>(Mesh::Primitive(type, size));
  cache[key] = mesh;
  // Expired entries stay until the map exceeds 256, which bounds the leftovers when sizes keep
  // changing.
  if (cache.size() > 256) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
  return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> MeshRenderer::mesh() const {
  if (customMesh_) return customMesh_;
  // primitive and size are public fields with no setter, so a change is noticed here by comparing
  // with the values last built.
  if (!primitiveMesh_ || builtType_ != primitive || builtSize_ != size) {
    primitiveMesh_ = SharedPrimitive(primitive, size);
    builtType_ = primitive;
    builtSize_ = size;
  }
  return primitiveMesh_;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) { customMesh_ = std::move(mesh); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Makes the next material() call clone again instead of changing the shared material.
  ownMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
  if (!ownMaterial_) {
    material_ = material_ ? material_->Clone() : std::make_shared<Material>("Default-Material (Instance)");
    ownMaterial_ = true;
  }
  return material_;
}

glm::vec4 MeshRenderer::color() const { return material_ ? material_->color() : glm::vec4(1.0f); }

}  // namespace fr
