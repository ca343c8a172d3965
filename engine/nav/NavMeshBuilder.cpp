/*
 * Turns walkable and obstacle triangles into a grid of Detour tile blobs through Recast's voxel
 * pipeline. Build checks the settings, derives one voxel configuration, the tile grid and
 * per-triangle tables for the whole geometry, then runs BuildTile for each grid cell on one or
 * more threads. The workers share read-only input and an atomic counter, and each writes only to
 * the result slot of the tile it took. Once they have joined, the results are gathered in index
 * order, and the first failure found empties the output and ends the build.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace fr {
namespace {

// One overload per Recast type lets a single unique_ptr alias free each object with its matching
// function, on the early error returns as well.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

constexpr unsigned char kGroundArea = 0;
// Detour's query filter accepts a polygon only when it shares a bit with the include mask, so
// walkable polygons need at least one bit set.
constexpr unsigned short kWalkFlag = 1;

// Everything one tile build reads; shared by all tiles of a build.
struct BuildInput {
  // The references point at Build's arguments, so this struct must not outlive that call.
  const NavGeometry& geometry;
  const NavMeshSettings& settings;
  // Holds only the y bounds; each tile copies the configuration and fills in its own x and z
  // bounds.
  rcConfig base;
  std::vector<unsigned char> areas;  // Recast area per triangle
  std::vector<float> triBounds;      // min x, min z, max x, max z per triangle
  float tileWorld = 0.0f;
  glm::vec3 gridMin{0.0f};
};

// `tb` packs x and z side by side while the bounds are xyz, hence index 1 against index 2. The
// tests are inclusive, so a triangle touching a shared edge goes to both tiles.
bool Overlaps(const float* tb, const float* bmin, const float* bmax) {
  return tb[0] <= bmax[0] && tb[2] >= bmin[0] && tb[1] <= bmax[2] && tb[3] >= bmin[2];
}

// Builds tile (tx, ty); an empty `data` means the tile has no walkable polygon.
bool BuildTile(rcContext& ctx, const BuildInput& in, int tx, int ty, std::vector<unsigned char>& data,
               int& polys, std::string& error) {
  rcConfig cfg = in.base;
  // The tile's bounds grow by the border on each side. With 0.3 m cells, 128-cell tiles, a border
  // of 5 and the grid starting at x = 0, tile 1 covers 38.4 to 76.8 and is voxelised from 36.9 to
  // 78.3.
  cfg.bmin[0] = in.gridMin.x + static_cast<float>(tx) * in.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[2] = in.gridMin.z + static_cast<float>(ty) * in.tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = in.gridMin.x + static_cast<float>(tx + 1) * in.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[2] = in.gridMin.z + static_cast<float>(ty + 1) * in.tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

  const NavGeometry& g = in.geometry;
  std::vector<int> walkTris, blockTris;
  std::vector<unsigned char> walkAreas;
  for (int t = 0; t < g.triangleCount(); ++t) {
    if (!Overlaps(&in.triBounds[static_cast<size_t>(t) * 4], cfg.bmin, cfg.bmax)) continue;
    const int* idx = &g.tris[static_cast<size_t>(t) * 3];
    if (g.obstacle[static_cast<size_t>(t)]) {
      blockTris.insert(blockTris.end(), idx, idx + 3);
    } else {
      walkTris.insert(walkTris.end(), idx, idx + 3);
      // A triangle too steep to walk still goes in with its null area, so it stays solid in the
      // voxels.
      walkAreas.push_back(in.areas[static_cast<size_t>(t)]);
    }
  }
  data.clear();
  polys = 0;
  // A tile with obstacles alone has nothing to stand on and succeeds with empty data.
  if (walkTris.empty()) return true;

  RcPtr<rcHeightfield> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "heightfield";
    return false;
  }
  // Ground first, then obstacles, so an obstacle's top always ends up blocked.
  const int nv = g.vertexCount();
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, walkTris.data(), walkAreas.data(),
                            static_cast<int>(walkTris.size() / 3), *hf, cfg.walkableClimb)) {
    error = "rasterize";
    return false;
  }
  if (!blockTris.empty()) {
    std::vector<unsigned char> none(blockTris.size() / 3, RC_NULL_AREA);
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, blockTris.data(), none.data(),
                              static_cast<int>(none.size()), *hf, cfg.walkableClimb)) {
      error = "rasterize";
      return false;
    }
  }
  // Makes an unwalkable span walkable when the walkable span beneath it in the column is within a
  // step. That can reopen low obstacles, so their footprints are marked again below. The next two
  // filters then remove spans at drops and spans without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    error = "compact heightfield";
    return false;
  }
  // The later stages read only the compact field, so the voxel spans are released before those
  // stages allocate.
  hf.reset();
  // Obstacle footprints block even where an obstacle is lower than a step.
  const float climb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  for (size_t i = 0; i + 2 < blockTris.size(); i += 3) {
    float poly[9];
    float ymin = 1e30f, ymax = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.verts[static_cast<size_t>(blockTris[i + static_cast<size_t>(k)]) * 3];
      std::memcpy(poly + k * 3, v, sizeof(float) * 3);
      ymin = std::min(ymin, v[1]);
      ymax = std::max(ymax, v[1]);
    }
    // The blocked range starts one step below the triangle, to catch the ground a low obstacle
    // stands on. With a climb of 4 cells of 0.2 m, a flat triangle at y = 1.0 blocks from 0.2 to
    // 1.2.
    rcMarkConvexPolyArea(&ctx, poly, 3, ymin - climb, ymax + cfg.ch, RC_NULL_AREA, *chf);
  }
  // Has to follow the obstacle marking, so the agent's radius is kept from obstacles as well as
  // from walls.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "erode";
    return false;
  }
  // Region building floods along the distance field, so the field comes first. Cells inside the
  // border become border regions that yield no polygons; they only let the tile see its
  // surroundings.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "regions";
    return false;
  }
  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "contours";
    return false;
  }
  if (cset->nconts == 0) return true;
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "polygons";
    return false;
  }
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  // Samples heights from the compact field, which therefore has to live until here.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "detail mesh";
    return false;
  }
  if (pmesh->npolys == 0) return true;
  // Detour stores vertex indices in 16 bits and refuses this count itself; testing it first gives
  // an error that names the remedy.
  if (pmesh->nverts >= 0xffff) {
    error = "tile has too many vertices; lower tileSize";
    return false;
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) {
      pmesh->areas[i] = kGroundArea;
      pmesh->flags[i] = kWalkFlag;
    } else {
      pmesh->flags[i] = 0;
    }
  }
  dtNavMeshCreateParams p;
  // Zeroing leaves the off-mesh connection count at zero, so tiles carry no such links.
  std::memset(&p, 0, sizeof(p));
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the voxel counts of the same names in `cfg`.
  p.walkableHeight = in.settings.agentHeight;
  p.walkableRadius = in.settings.agentRadius;
  p.walkableClimb = in.settings.agentMaxClimb;
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  // Contour building has already taken the border off these bounds, so they are the tile proper
  // and not the padded box in `cfg`.
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* blob = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &blob, &size)) {
    error = "tile data";
    return false;
  }
  data.assign(blob, blob + size);
  dtFree(blob);
  polys = pmesh->npolys;
  return true;
}

// The smallest number of bits whose power of two reaches `count`: 1 gives 0, 5 gives 3, 8 gives 3.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

bool NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& s, NavBakedMesh& out,
                           std::string& error) {
  // Cleared before the checks, so an early return leaves no tiles from a previous build.
  out.tiles.clear();
  out.polygonCount = 0;
  // The negated comparisons also refuse NaN for the cell sizes and agent height.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f ||
      s.agentMaxClimb < 0.0f || s.tileSize < 0) {
    error = "settings (cell sizes and agent height must be positive, radius, climb and tileSize not negative)";
    return false;
  }
  if (!geometry.hasWalkable()) return true;

  BuildInput in{geometry, s, rcConfig{}, {}, {}, 0.0f, glm::vec3(0.0f)};
  rcConfig& c = in.base;
  std::memset(&c, 0, sizeof(c));
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is not more capable than
  // the real one. A climb of 0.9 in 0.2 m cells gives 4, a radius of 0.5 in 0.3 m cells gives 2.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
  c.maxSimplificationError = s.edgeMaxError;
  // The settings give a side length and Recast wants an area in cells: 8 becomes 64.
  c.minRegionArea = s.regionMinSize * s.regionMinSize;
  c.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : c.cs * s.detailSampleDistance;
  c.detailSampleMaxError = c.ch * s.detailSampleMaxError;

  const glm::vec3 bmin = geometry.boundsMin();
  glm::vec3 bmax = geometry.boundsMax();
  // One extra cell gives perfectly flat ground a height range to be voxelised in.
  bmax.y += c.ch;
  int gw = 0, gh = 0;
  rcCalcGridSize(&bmin.x, &bmax.x, c.cs, &gw, &gh);
  // An extent under half a cell rounds to zero, which in single-tile mode would make the tile size
  // zero and the divisions below invalid.
  gw = std::max(gw, 1);
  gh = std::max(gh, 1);
  const bool single = s.tileSize == 0;
  c.tileSize = single ? std::max(gw, gh) : s.tileSize;
  // A single tile has no neighbour to match. Otherwise the border exceeds the radius, so erosion
  // at the padded edge stays outside the tile.
  c.borderSize = single ? 0 : c.walkableRadius + 3;
  c.width = c.tileSize + 2 * c.borderSize;
  c.height = c.tileSize + 2 * c.borderSize;
  c.bmin[1] = bmin.y;
  c.bmax[1] = bmax.y;
  // Division rounded up: 300 cells in tiles of 128 give 3 tiles.
  const int tw = (gw + c.tileSize - 1) / c.tileSize;
  const int th = (gh + c.tileSize - 1) / c.tileSize;
  const int tileBits = BitsFor(tw * th);
  if (tileBits > 14) {
    error = "too many tiles (" + std::to_string(tw * th) + "); raise tileSize";
    return false;
  }
  in.tileWorld = static_cast<float>(c.tileSize) * c.cs;
  in.gridMin = bmin;

  const int nt = geometry.triangleCount();
  in.areas.assign(static_cast<size_t>(nt), RC_NULL_AREA);
  std::vector<unsigned char> slopeOk(static_cast<size_t>(nt), 0);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, geometry.verts.data(), geometry.vertexCount(),
                          geometry.tris.data(), nt, slopeOk.data());
  in.triBounds.resize(static_cast<size_t>(nt) * 4);
  for (int t = 0; t < nt; ++t) {
    const size_t ti = static_cast<size_t>(t);
    // Obstacles keep the null area however flat they are.
    if (!geometry.obstacle[ti]) in.areas[ti] = slopeOk[ti];
    float* b = &in.triBounds[ti * 4];
    // Starts inside out, so the first vertex sets both ends.
    b[0] = b[1] = 1e30f;
    b[2] = b[3] = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &geometry.verts[static_cast<size_t>(geometry.tris[ti * 3 + static_cast<size_t>(k)]) * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
  }

  out.origin[0] = bmin.x;
  out.origin[1] = bmin.y;
  out.origin[2] = bmin.z;
  out.tileWidth = in.tileWorld;
  out.tileDepth = in.tileWorld;
  out.maxTiles = 1 << tileBits;
  // Tile and polygon indices share 22 bits of a 32-bit Detour reference. Six tiles take 3 bits,
  // which allows 8 tiles of 524288 polygons; the limit of 14 tile bits still leaves 256 polygons
  // each.
  out.maxPolysPerTile = 1 << (22 - tileBits);
  // Tiles are independent: build them on the cores present, each worker taking the next tile,
  // then keep them in grid order so every build gives the same mesh.
  struct TileResult {
    std::vector<unsigned char> data;
    int polys = 0;
    std::string stage;
    bool ok = true;
  };
  const int tileCount = tw * th;
  // Sized before any worker starts and not resized while they run, so slots can be written without
  // a lock.
  std::vector<TileResult> results(static_cast<size_t>(tileCount));
  std::atomic<int> next{0};
  auto work = [&] {
    rcContext local(false);
    for (int i = next.fetch_add(1); i < tileCount; i = next.fetch_add(1)) {
      TileResult& r = results[static_cast<size_t>(i)];
      r.ok = BuildTile(local, in, i % tw, i / tw, r.data, r.polys, r.stage);
    }
  };
  // hardware_concurrency may return 0, which the lower bound turns into 1. There is at least one
  // tile, so the range is valid.
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(tileCount, 16));
  std::vector<std::thread> pool;
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  // The calling thread is a worker too, which is why the pool starts counting at 1.
  work();
  for (std::thread& t : pool) t.join();

  // Going through in index order reports the lowest failed tile, whichever thread finished first.
  for (int i = 0; i < tileCount; ++i) {
    TileResult& r = results[static_cast<size_t>(i)];
    if (!r.ok) {
      error = r.stage + " (tile " + std::to_string(i % tw) + ", " + std::to_string(i / tw) + ")";
      out.tiles.clear();
      out.polygonCount = 0;
      return false;
    }
    if (r.polys > out.maxPolysPerTile) {
      error = "tile has too many polygons; lower tileSize";
      out.tiles.clear();
      out.polygonCount = 0;
      return false;
    }
    // Gaps are fine, since each blob carries its own tile coordinates.
    if (r.data.empty()) continue;
    out.polygonCount += r.polys;
    out.tiles.push_back(std::move(r.data));
  }
  return true;
}

}  // namespace fr
