#pragma once
// The world's navigation mesh and its crowd. The mesh is built with Recast from every active
// NavWalkable when a scene has loaded (or on Rebuild) and reused, without Recast, whenever the
// geometry and build settings hash to a mesh already built: in memory, or with a disk cache
// folder set, from the file baked by an earlier run (a file that cannot be used is baked again,
// with a warning). Queries and agents run on the main
// thread; agents move in the fixed step, so their motion does not depend on the frame rate.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/nav/NavBakedMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavRaycastHit.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace fr {

class NavCrowd;
class World;

enum class NavBuildOutcome {
  Built,      // Recast ran and the new mesh is in use
  Reused,     // a cached mesh for this geometry is in use again
  Loaded,     // the mesh baked for this geometry by an earlier run was read from the disk cache
  Unchanged,  // the mesh in use already matches the geometry
  Empty,      // nothing walkable: there is no mesh now
  Failed,     // the build failed (logged): there is no mesh now
};

class NavMeshSystem final : public WorldSystem {
 public:
  using PolyRef = unsigned int;

  explicit NavMeshSystem(World& world);
  ~NavMeshSystem() override;
  NavMeshSystem(const NavMeshSystem&) = delete;
  NavMeshSystem& operator=(const NavMeshSystem&) = delete;

  // The world's system, added on first use.
  static NavMeshSystem& Of(World& world);

  const NavMeshSettings& settings() const { return settings_; }
  // Build settings apply from the next Rebuild; query and crowd settings at once.
  void SetSettings(const NavMeshSettings& settings);

  // Folder for baked meshes (one file per geometry hash, see NavMeshFile); empty (the default)
  // keeps meshes in memory only. Applies from the next Rebuild.
  void SetDiskCache(const std::filesystem::path& dir) { diskCache_ = dir; }
  const std::filesystem::path& diskCache() const { return diskCache_; }

  // Collects the walkable geometry and makes the mesh match it: reuses the current or a cached
  // mesh when the hash matches, else runs Recast. Agents rejoin the crowd on a new mesh.
  NavBuildOutcome Rebuild();
  // Runs the first Rebuild of a system that was made after its scene had loaded (queries,
  // destinations and the fixed step call it); does nothing once any build has happened.
  void EnsureMesh();
  bool hasMesh() const { return mesh_ != nullptr; }
  // Hash of the geometry and settings of the mesh in use (0 without a mesh).
  uint64_t meshHash() const;
  // How many times Recast has run in this system.
  int buildCount() const { return buildCount_; }
  int polygonCount() const;
  int tileCount() const;

  // Corners of the shortest path from the mesh point nearest `from` to the one nearest `to`,
  // both included (a single point when they coincide). Empty when either end is farther than
  // the query extents from the mesh, or `to` cannot be reached from `from`.
  std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to);
  // Same, filling `corners` (reusing its storage); false and empty when there is no path.
  bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
  // The mesh point nearest `point` within `maxDistance`, or nothing.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance);
  // Walks a straight line from the mesh point under `from` towards `to` across the xz plane.
  NavRaycastHit Raycast(const glm::vec3& from, const glm::vec3& to);

  // The nearest mesh point within the query extents, with its polygon; false when none.
  bool Snap(const glm::vec3& point, glm::vec3& onMesh, PolyRef& poly) const;

  // Moves the crowd one fixed step.
  void OnFixedStep(World& world) override;
  // Rebuilds (or reuses) the mesh for the scene that was loaded.
  void OnSceneLoaded(World& world) override;

  NavCrowd& crowd() { return *crowd_; }
  // Detour objects in use (nullptr without a mesh), for tools and measurements.
  dtNavMesh* detourMesh() const { return mesh_.get(); }
  dtNavMeshQuery* detourQuery() const { return query_.get(); }
  const dtQueryFilter& detourFilter() const { return *filter_; }

 private:
  struct MeshDeleter {
    void operator()(dtNavMesh* m) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };
  bool Use(std::shared_ptr<const NavBakedMesh> baked);
  void Remember(std::shared_ptr<const NavBakedMesh> baked);
  // The mesh for `hash` from the disk cache, or nullptr (a file that is there but unusable is
  // reported).
  std::shared_ptr<const NavBakedMesh> LoadBaked(uint64_t hash);
  void SaveBaked(const NavBakedMesh& baked);
  void DropMesh();

  World& world_;
  NavMeshSettings settings_;
  std::filesystem::path diskCache_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::shared_ptr<const NavBakedMesh> current_;
  std::vector<std::shared_ptr<const NavBakedMesh>> cache_;  // most recently used first
  std::unique_ptr<NavCrowd> crowd_;
  int buildCount_ = 0;
  bool built_ = false;  // Rebuild has run at least once
  std::vector<PolyRef> pathPolys_;
  std::vector<float> straight_;
};

}  // namespace fr
