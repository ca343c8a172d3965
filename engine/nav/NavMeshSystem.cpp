/*
 * Keeps a world's Detour mesh, query object and crowd in step with its geometry, and answers path,
 * sampling and ray queries. Rebuild hashes the collected geometry with the settings and tries the
 * mesh in use, the memory cache, the disk cache and last a Recast build. Use then turns the chosen
 * baked tiles into live Detour objects. Replacing or dropping the mesh happens between the crowd's
 * OnMeshChanging and OnMeshChanged calls. FindPath works in member buffers, so two searches on one
 * system must not overlap.
 */
#include "engine/nav/NavMeshSystem.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFile.h"

namespace fr {
namespace {
// The header names the reference type without including Detour, and `pathPolys_` is handed to
// Detour directly, so the two types must be identical.
static_assert(std::is_same_v<NavMeshSystem::PolyRef, dtPolyRef>, "Detour built with 64-bit polygon refs");
// Bounds the nodes one search may use; a search that runs out ends with a partial path.
constexpr int kMaxNodes = 8192;
constexpr int kMaxPathPolys = 4096;
}  // namespace

// Defined here because the header only forward-declares the Detour types.
void NavMeshSystem::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMeshSystem::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

// The crowd is constructed before the members declared after it, such as the path buffers, so its
// constructor must not run queries on this system.
NavMeshSystem::NavMeshSystem(World& world)
    : world_(world), filter_(std::make_unique<dtQueryFilter>()), crowd_(std::make_unique<NavCrowd>(*this)) {
  // Accepts any polygon with at least one flag set; one with no flags is refused.
  filter_->setIncludeFlags(0xffff);
  filter_->setExcludeFlags(0);
  pathPolys_.resize(kMaxPathPolys);
  straight_.resize(static_cast<size_t>(kMaxPathPolys) * 3);
}

NavMeshSystem::~NavMeshSystem() {
  crowd_.reset();  // the crowd refers to the mesh
}

NavMeshSystem& NavMeshSystem::Of(World& world) {
  if (auto* s = world.GetSystem<NavMeshSystem>()) return *s;
  return world.AddSystem<NavMeshSystem>(world);
}

void NavMeshSystem::SetSettings(const NavMeshSettings& settings) {
  settings_ = settings;
  crowd_->OnSettingsChanged();
}

uint64_t NavMeshSystem::meshHash() const { return current_ ? current_->hash : 0; }
int NavMeshSystem::polygonCount() const { return current_ ? current_->polygonCount : 0; }
int NavMeshSystem::tileCount() const { return current_ ? static_cast<int>(current_->tiles.size()) : 0; }

void NavMeshSystem::EnsureMesh() {
  if (!built_) Rebuild();
}

NavBuildOutcome NavMeshSystem::Rebuild() {
  // Set before the outcome is known, so EnsureMesh does not repeat a failed or empty build on
  // every query and fixed step.
  built_ = true;
  NavGeometry geometry = NavGeometry::Collect(world_);
  if (!geometry.hasWalkable()) {
    DropMesh();
    return NavBuildOutcome::Empty;
  }
  const uint64_t hash = geometry.Hash(settings_);
  // `current_` can hold a bake without tiles. That is a known result for this hash, so Recast is
  // not run for it again.
  if (current_ && current_->hash == hash)
    return current_->tiles.empty() ? NavBuildOutcome::Empty : NavBuildOutcome::Unchanged;
  for (size_t i = 0; i < cache_.size(); ++i) {
    if (cache_[i]->hash != hash) continue;
    // The copy keeps the bake alive across the erase, after which it goes back in at the front as
    // most recently used.
    std::shared_ptr<const NavBakedMesh> hit = cache_[i];
    cache_.erase(cache_.begin() + static_cast<long>(i));
    cache_.insert(cache_.begin(), hit);
    if (!Use(hit)) return NavBuildOutcome::Failed;
    return hit->tiles.empty() ? NavBuildOutcome::Empty : NavBuildOutcome::Reused;
  }
  if (auto loaded = LoadBaked(hash)) {
    Remember(loaded);
    if (Use(loaded)) return loaded->tiles.empty() ? NavBuildOutcome::Empty : NavBuildOutcome::Loaded;
    Log::Warning("Navigation mesh cache " + NavMeshFile::PathFor(diskCache_, hash).string() +
                 " holds tiles that cannot be used; building it again");
    // Remember has just put this bake at the front, so the first entry is the one to discard.
    cache_.erase(cache_.begin());
  }
  auto baked = std::make_shared<NavBakedMesh>();
  std::string error;
  // Counted before the build, so failed runs are included.
  ++buildCount_;
  if (!NavMeshBuilder::Build(geometry, settings_, *baked, error)) {
    Log::Error("Navigation mesh build failed: " + error);
    DropMesh();
    return NavBuildOutcome::Failed;
  }
  // Must be set before saving, which takes the file name from it. Bakes without tiles are
  // remembered and saved too.
  baked->hash = hash;
  Remember(baked);
  SaveBaked(*baked);
  if (!Use(baked)) return NavBuildOutcome::Failed;
  Log::Info("Navigation mesh built: " + std::to_string(baked->polygonCount) + " polygons in " +
            std::to_string(baked->tiles.size()) + " tiles");
  // Walkable triangles on which no agent fits (too small, too steep) give no mesh.
  return baked->tiles.empty() ? NavBuildOutcome::Empty : NavBuildOutcome::Built;
}

void NavMeshSystem::Remember(std::shared_ptr<const NavBakedMesh> baked) {
  cache_.insert(cache_.begin(), std::move(baked));
  // At least one entry is kept even with a cacheSize of 0, so the bake just inserted survives.
  const size_t keep = static_cast<size_t>(std::max(1, settings_.cacheSize));
  if (cache_.size() > keep) cache_.resize(keep);
}

std::shared_ptr<const NavBakedMesh> NavMeshSystem::LoadBaked(uint64_t hash) {
  if (diskCache_.empty()) return nullptr;
  const auto file = NavMeshFile::PathFor(diskCache_, hash);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return nullptr;
  auto baked = std::make_shared<NavBakedMesh>();
  std::string why;
  if (NavMeshFile::Load(file, hash, *baked, why)) return baked;
  Log::Warning("Navigation mesh cache " + file.string() + " " + why + "; building it again");
  return nullptr;
}

void NavMeshSystem::SaveBaked(const NavBakedMesh& baked) {
  if (diskCache_.empty()) return;
  std::string error;
  // A failed write only warns, because the mesh in memory serves without the file.
  if (!NavMeshFile::Save(NavMeshFile::PathFor(diskCache_, baked.hash), baked, error))
    Log::Warning("Navigation mesh cache not written: " + error);
}

// Assembles the new mesh and query in locals and swaps them in only when every tile has loaded. On
// failure the old mesh is dropped as well, so queries do not run on geometry that no longer
// matches.
bool NavMeshSystem::Use(std::shared_ptr<const NavBakedMesh> baked) {
  if (baked->tiles.empty()) {
    DropMesh();
    // Follows DropMesh, which clears `current_`; the empty bake stays as a record of its hash.
    current_ = std::move(baked);
    return true;
  }
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  std::memcpy(params.orig, baked->origin, sizeof(params.orig));
  params.tileWidth = baked->tileWidth;
  // Detour's tile height is the extent along z, not up.
  params.tileHeight = baked->tileDepth;
  params.maxTiles = baked->maxTiles;
  params.maxPolys = baked->maxPolysPerTile;
  bool ok = mesh && query && dtStatusSucceed(mesh->init(&params));
  for (size_t i = 0; ok && i < baked->tiles.size(); ++i) {
    const auto& tile = baked->tiles[i];
    // Detour writes links into tile data and later releases it with dtFree, so each tile gets its
    // own dtAlloc copy and the cached bytes stay as baked.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) {
      ok = false;
      break;
    }
    std::memcpy(data, tile.data(), tile.size());
    if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      // Ownership passes to the mesh only when addTile succeeds, so a refused copy is freed here.
      dtFree(data);
      ok = false;
    }
  }
  ok = ok && dtStatusSucceed(query->init(mesh.get(), kMaxNodes));
  if (!ok) {
    Log::Error("Navigation mesh build failed: tiles could not be loaded");
    DropMesh();
    return false;
  }
  // The crowd lets go of the old mesh before it is freed.
  crowd_->OnMeshChanging();
  // The old query points into the old mesh, so it goes first.
  query_ = std::move(query);
  mesh_ = std::move(mesh);
  current_ = std::move(baked);
  crowd_->OnMeshChanged();
  return true;
}

void NavMeshSystem::DropMesh() {
  crowd_->OnMeshChanging();
  query_.reset();
  mesh_.reset();
  current_.reset();
  crowd_->OnMeshChanged();
}

// Does not call EnsureMesh; without a query object it simply returns false.
bool NavMeshSystem::Snap(const glm::vec3& point, glm::vec3& onMesh, PolyRef& poly) const {
  poly = 0;
  if (!query_) return false;
  // Extents of zero or less are raised to 1 cm, so the search box has a volume.
  const glm::vec3 ext = glm::max(settings_.queryExtents, glm::vec3(0.01f));
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no polygon, hence the second
  // test.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &ext.x, filter_.get(), &poly, nearest)) || !poly) return false;
  onMesh = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

std::vector<glm::vec3> NavMeshSystem::FindPath(const glm::vec3& from, const glm::vec3& to) {
  std::vector<glm::vec3> corners;
  FindPath(from, to, corners);
  return corners;
}

bool NavMeshSystem::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
  corners.clear();
  EnsureMesh();
  glm::vec3 start, end;
  PolyRef startRef = 0, endRef = 0;
  if (!Snap(from, start, startRef) || !Snap(to, end, endRef)) return false;
  int count = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), pathPolys_.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // For an unreachable goal Detour returns a path to the closest polygon it found, so only a path
  // ending in the goal's polygon counts.
  if (pathPolys_[static_cast<size_t>(count - 1)] != endRef) {
    if (status & (DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL))
      Log::Warning("Navigation path search gave up: the path is too long for the search limits");
    return false;  // the end is not reachable from the start
  }
  int straightCount = 0;
  // Pulls the polygon corridor tight into corner points, three floats each.
  if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, pathPolys_.data(), count, straight_.data(), nullptr,
                                              nullptr, &straightCount, kMaxPathPolys)))
    return false;
  corners.resize(static_cast<size_t>(straightCount));
  for (int i = 0; i < straightCount; ++i) {
    const float* p = &straight_[static_cast<size_t>(i) * 3];
    corners[static_cast<size_t>(i)] = glm::vec3(p[0], p[1], p[2]);
  }
  return straightCount > 0;
}

std::optional<glm::vec3> NavMeshSystem::SamplePosition(const glm::vec3& point, float maxDistance) {
  EnsureMesh();
  // Refuses NaN as well as negative distances.
  if (!query_ || !(maxDistance >= 0.0f)) return std::nullopt;
  const float r = std::max(maxDistance, 0.001f);
  const float ext[3] = {r, r, r};
  PolyRef poly = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, filter_.get(), &poly, nearest)) || !poly)
    return std::nullopt;
  const glm::vec3 p(nearest[0], nearest[1], nearest[2]);
  // The search box reaches past the radius at its corners. With a maxDistance of 1, a point 0.9
  // away in both x and z is inside the box but about 1.27 away, so it is refused.
  if (glm::length(p - point) > maxDistance) return std::nullopt;
  return p;
}

NavRaycastHit NavMeshSystem::Raycast(const glm::vec3& from, const glm::vec3& to) {
  NavRaycastHit out;
  EnsureMesh();
  glm::vec3 start;
  PolyRef startRef = 0;
  if (!Snap(from, start, startRef)) {
    // A start off the mesh counts as blocked on the spot.
    out.hit = true;
    out.position = from;
    return out;
  }
  float t = 0.0f;
  float normal[3] = {0, 0, 0};
  int count = 0;
  // The ray runs across the xz plane, so the end takes the start's height.
  const glm::vec3 end(to.x, start.y, to.z);
  if (dtStatusFailed(query_->raycast(startRef, &start.x, &end.x, filter_.get(), &t, normal, nullptr, &count, 0))) {
    out.hit = true;
    out.position = start;
    return out;
  }
  // Detour leaves `t` at a huge value when the end is reached. From x = 0 to x = 10, a `t` of 0.4
  // is a wall at x = 4.
  out.hit = t <= 1.0f;
  out.position = start + (end - start) * (out.hit ? t : 1.0f);
  glm::vec3 onMesh;
  PolyRef poly = 0;
  // The interpolated point still has the start's height; this moves it onto the surface, or leaves
  // it when no polygon is near.
  if (Snap(out.position, onMesh, poly)) out.position.y = onMesh.y;
  out.normal = out.hit ? glm::vec3(normal[0], normal[1], normal[2]) : glm::vec3(0.0f);
  out.distance = glm::length(glm::vec2(out.position.x - start.x, out.position.z - start.z));
  return out;
}

void NavMeshSystem::OnFixedStep(World& world) {
  EnsureMesh();
  crowd_->Step(static_cast<float>(world.time().fixedDeltaTime));
}

void NavMeshSystem::OnSceneLoaded(World&) { Rebuild(); }

}  // namespace fr
