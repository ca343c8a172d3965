/*
 * Merges renderers that look alike into shared meshes once, at start. OnStart collects candidates
 * from its own object and, through Gather, from the subtree, sorts them into groups by look and
 * shadow flags, and has Append copy each group's geometry into one mesh in this object's space.
 * The source renderers are then disabled, and a grid above is marked dirty so that it finds the
 * new ones.
 */
#include "engine/render/StaticMeshGroup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticRenderGrid.h"

namespace fr {

namespace {

// True also for an object without components, so an empty parent used for grouping does not cut
// off the parts below it.
bool OnlyRenderers(const GameObject& o) {
  for (const auto& c : o.components())
    if (!dynamic_cast<const MeshRenderer*>(c.get())) return false;
  return true;
}

// An inactive object or one with another component ends the descent there. A disabled or meshless
// renderer is only skipped itself; the children are still visited.
void Gather(GameObject& o, std::vector<MeshRenderer*>& out) {
  if (!o.activeSelf() || !OnlyRenderers(o)) return;
  for (const auto& c : o.components()) {
    // The static_cast relies on the OnlyRenderers check above; loosening that check means testing
    // the type here.
    auto* r = static_cast<MeshRenderer*>(c.get());
    if (r->enabled() && r->mesh()) out.push_back(r);
  }
  for (Transform* child : o.transform().children()) Gather(child->gameObject(), out);
}

void Append(Mesh& into, const Mesh& part, const glm::mat4& toGroup) {
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) the
  // normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toGroup)));
  // Taken before any vertex is added, since the part's indices count from zero: after 24 vertices,
  // its index 3 becomes 27.
  const auto base = static_cast<uint32_t>(into.positions.size());
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(glm::vec3(toGroup * glm::vec4(part.positions[i], 1.0f)));
    // Missing normals become up and missing uvs zero, so the three vertex arrays stay equally
    // long.
    const glm::vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0, 1, 0);
    const float len = glm::length(n);
    into.normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
    into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f));
  }
  for (uint32_t index : part.indices) into.indices.push_back(base + index);
}

// Materials that draw alike: scene files give each renderer its own copy of a named material.
bool SameLook(const Material* a, const Material* b) {
  // Also matches two null materials, which share the default look.
  if (a == b) return true;
  if (!a || !b) return false;
  if (a->name != b->name || a->shader != b->shader || a->colors() != b->colors() || a->floats() != b->floats())
    return false;
  // Needed before the walk below, which tests only the first iterator for its end.
  if (a->textures().size() != b->textures().size()) return false;
  for (auto ia = a->textures().begin(), ib = b->textures().begin(); ia != a->textures().end(); ++ia, ++ib)
    if (ia->first != ib->first || ia->second.texture != ib->second.texture || ia->second.offset != ib->second.offset ||
        ia->second.scale != ib->second.scale)
      return false;
  return true;
}

}  // namespace

void StaticMeshGroup::OnStart() {
  // Merging again would add a second holder.
  if (merged > 0) return;
  // The object's own renderers count even when it carries this component.
  std::vector<MeshRenderer*> parts;
  for (const auto& c : gameObject().components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->enabled() && r->mesh()) parts.push_back(r);
  for (Transform* child : transform().children()) Gather(child->gameObject(), parts);

  // Renderers of one look and one shadow setting, in the order first met.
  std::vector<std::vector<MeshRenderer*>> groups;
  for (MeshRenderer* r : parts) {
    // Comparing with the first member is enough, as the others in the group already matched it.
    auto same = [r](const std::vector<MeshRenderer*>& g) {
      const MeshRenderer* f = g.front();
      return f->castShadows == r->castShadows && f->receiveShadows == r->receiveShadows &&
             SameLook(f->sharedMaterial().get(), r->sharedMaterial().get());
    };
    auto it = std::find_if(groups.begin(), groups.end(), same);
    if (it == groups.end())
      groups.push_back({r});
    else
      it->push_back(r);
  }

  // Vertices go from part to world to this object's space, because the holder becomes its child.
  const glm::mat4 toLocal = glm::inverse(transform().LocalToWorld());
  GameObject* holder = nullptr;
  for (const auto& members : groups) {
    if (members.size() < 2) continue;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Merged";
    for (MeshRenderer* r : members) Append(*mesh, *r->mesh(), toLocal * r->transform().LocalToWorld());
    // Created on first need, so no empty child appears when every group has a single renderer.
    if (!holder) holder = world().CreateObject("Merged", &gameObject());
    auto* out = holder->AddComponent<MeshRenderer>();
    out->SetMesh(mesh);
    out->SetSharedMaterial(members.front()->sharedMaterial());
    out->castShadows = members.front()->castShadows;
    out->receiveShadows = members.front()->receiveShadows;
    // Left enabled, the parts would be drawn twice.
    for (MeshRenderer* r : members) r->SetEnabled(false);
    // Groups of 5, 1 and 3 give 8 here and two new renderers.
    merged += static_cast<int>(members.size());
  }
  // A grid above keeps renderers by cell: it must learn of the merged ones.
  if (holder)
    if (auto* grid = gameObject().GetComponentInParent<StaticRenderGrid>()) grid->MarkDirty();
}

}  // namespace fr
