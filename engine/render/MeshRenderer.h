#pragma once
// Draws a mesh (a primitive shape or a given mesh) with a material on its object.
// Material sharing: sharedMaterial() is the material drawn, possibly shared with other renderers;
// the first material() call replaces it by this renderer's own copy, so changes made through
// material() touch only this renderer, while changes to a shared material show on all that use it.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/geometry/Mesh.h"

namespace fr {

class MeshRenderer : public Component {
 public:
  // Designer fields: the primitive drawn when no mesh was given, and the box it fills.
  PrimitiveType primitive = PrimitiveType::Box;
  glm::vec3 size{1.0f};
  bool castShadows = true;
  bool receiveShadows = true;

  // The mesh drawn: the given one, else the primitive for `primitive` and `size` (made when
  // first needed or after they changed; renderers with the same primitive and size share it).
  std::shared_ptr<const Mesh> mesh() const;
  // Draws this mesh instead of the primitive; null goes back to the primitive.
  void SetMesh(std::shared_ptr<const Mesh> mesh);

  // The material drawn (null until one is set or material() was called).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Draws `material`, shared with whoever else holds it; a previous own copy is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: on first use a copy of the shared one (or a new default
  // material when there is none), which from then on is the one drawn. Never null.
  const std::shared_ptr<Material>& material();
  // True once material() made this renderer's own copy.
  bool hasOwnMaterial() const { return ownMaterial_; }
  // "_Color" of the material drawn (white without a material).
  glm::vec4 color() const;
  // Sets "_Color" on this renderer's own material.
  void SetColor(const glm::vec4& c) { material()->SetColor(c); }

 private:
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  std::shared_ptr<const Mesh> customMesh_;
  mutable std::shared_ptr<const Mesh> primitiveMesh_;
  mutable PrimitiveType builtType_ = PrimitiveType::Box;
  mutable glm::vec3 builtSize_{0.0f};
};

}  // namespace fr
