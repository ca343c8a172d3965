#pragma once
// Runs Recast over walkable geometry and packs the result as Detour tiles.
#include <string>

#include "engine/nav/NavBakedMesh.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"

namespace fr {

class NavMeshBuilder {
 public:
  // Builds every tile of the geometry's bounds into `out` (its hash is left to the caller).
  // False with `error` naming the failed stage; `out` then holds no tiles. A geometry with
  // nothing walkable succeeds with no tiles.
  static bool Build(const NavGeometry& geometry, const NavMeshSettings& settings, NavBakedMesh& out,
                    std::string& error);
};

}  // namespace fr
