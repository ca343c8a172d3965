/*
 * Sorts the mesh renderers of a subtree into square cells on the xz plane and, each frame, passes
 * on those close enough to a view. Gather does the full walk and stores world bounds, but only
 * when the dirty flag is set; Collect runs it first if needed, then rejects whole cells before
 * looking at single items. Bounds are not refreshed in between, while liveness and enabled state
 * are checked on each collect. Objects with lights, particles, lines or backdrops are kept in a
 * separate list with no distance test.
 */
#include "engine/render/StaticRenderGrid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyWalk.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StillBackdrop.h"

namespace fr {
namespace {

// The world box around the renderer's mesh as it stands now.
std::pair<glm::vec3, glm::vec3> WorldBounds(const MeshRenderer& r) {
  const auto mesh = r.mesh();
  // Without a mesh the box shrinks to a point at the object's origin.
  glm::vec3 lo(0.0f), hi(0.0f);
  if (mesh) {
    lo = mesh->BoundsMin();
    hi = mesh->BoundsMax();
  }
  const glm::mat4 m = r.transform().LocalToWorld();
  const glm::vec3 centre = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
  const glm::vec3 half = (hi - lo) * 0.5f;
  glm::vec3 extent(0.0f);
  // Sums the absolute axis columns scaled by the half size, which encloses the turned box without
  // visiting its corners: half (1, 2, 3) turned 90 degrees about y gives (3, 2, 1).
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(m[axis])) * half[axis];
  return {centre - extent, centre + extent};
}

bool ShowsOtherThanMeshes(const GameObject& o) {
  for (const auto& c : o.components()) {
    const Component* p = c.get();
    if (dynamic_cast<const Light*>(p) || dynamic_cast<const ParticleSystem*>(p) ||
        dynamic_cast<const LineRenderer*>(p) || dynamic_cast<const StillBackdrop*>(p))
      return true;
  }
  return false;
}

// Zero inside the box. From the origin to a box between (3, 4, 0) and (5, 6, 0) the nearest point
// is (3, 4, 0), so the result is 5.
float DistanceToBox(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
  return glm::length(glm::clamp(p, lo, hi) - p);
}

}  // namespace

void StaticRenderGrid::Gather() {
  dirty_ = false;
  items_.clear();
  cells_.clear();
  others_.clear();
  // A cell size that is not finite or not above 1 is replaced by 1, which also keeps the divisions
  // below away from zero.
  const float size = std::isfinite(cellSize) && cellSize > 1.0f ? cellSize : 1.0f;
  // Cells keyed by their grid coordinates; ordered, so the cell order is the same on every run.
  std::map<std::pair<long, long>, std::vector<Item>> byCell;
  WalkHierarchy(gameObject(), [&](GameObject& o) {
    if (!o.IsAlive()) return false;
    for (const auto& c : o.components()) {
      auto* r = dynamic_cast<MeshRenderer*>(c.get());
      // Disabled renderers are kept too, so enabling one later needs no new gathering.
      if (!r || !r->IsAlive()) continue;
      auto [lo, hi] = WorldBounds(*r);
      const glm::vec3 centre = (lo + hi) * 0.5f;
      if (!std::isfinite(centre.x) || !std::isfinite(centre.z)) continue;
      const glm::vec3 edges = hi - lo;
      const bool prop = std::max({edges.x, edges.y, edges.z}) < propSize;
      // Rounding down keeps cells equal in size across zero: with 80 metre cells, x = -10 falls in
      // cell -1 and x = 10 in cell 0.
      const std::pair<long, long> key{std::lround(std::floor(centre.x / size)),
                                      std::lround(std::floor(centre.z / size))};
      byCell[key].push_back({Ref<MeshRenderer>(r), lo, hi, prop});
    }
    if (ShowsOtherThanMeshes(o)) others_.emplace_back(&o);
    return true;
  });
  for (auto& [key, list] : byCell) {
    // The item count before this cell's items are added is the index of its first one. The box
    // starts from a real item, as a zero box would pull in the origin.
    Cell cell{list.front().min, list.front().max, static_cast<uint32_t>(items_.size()),
              static_cast<uint32_t>(list.size())};
    for (const Item& item : list) {
      cell.min = glm::min(cell.min, item.min);
      cell.max = glm::max(cell.max, item.max);
      items_.push_back(item);
    }
    cells_.push_back(cell);
  }
}

void StaticRenderGrid::Collect(RenderScene& scene, const std::vector<glm::vec3>& viewPositions) {
  if (dirty_) Gather();
  lastCollected_ = 0;
  auto nearest = [&](const glm::vec3& lo, const glm::vec3& hi) {
    // With no views the distance stays infinite, so a finite drawDistance rejects each cell, while
    // the other objects are still added.
    float best = INFINITY;
    for (const glm::vec3& p : viewPositions) best = std::min(best, DistanceToBox(p, lo, hi));
    return best;
  };
  for (const Cell& cell : cells_) {
    const float cellDistance = nearest(cell.min, cell.max);
    if (cellDistance > drawDistance) continue;
    const float reach = cellDistance + glm::length(cell.max - cell.min);  // no item is farther
    for (uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
      const Item& item = items_[i];
      const MeshRenderer* r = item.renderer.Get();
      if (!r || !r->isActiveAndEnabled()) continue;
      const float limit = item.prop ? propDistance : drawDistance;
      // Items are measured singly only when the limit falls inside the cell's span. With a prop
      // limit of 150 and a cell diagonal of 40, a cell 100 away reaches 140 and its props pass
      // untested; one 130 away reaches 170, so each prop is measured.
      if (cellDistance > limit || (reach > limit && nearest(item.min, item.max) > limit)) continue;
      scene.AddRenderer(*r);
      ++lastCollected_;
    }
  }
  for (const Ref<GameObject>& ref : others_) {
    const GameObject* o = ref.Get();
    // Passing false leaves out mesh renderers, which the cells have already handled.
    if (o && o->IsAlive() && o->activeInHierarchy()) scene.AddObject(*o, false);
  }
}

}  // namespace fr
