#pragma once
// A built navigation mesh as plain data: the tile grid and one Detour tile blob per non-empty
// tile. Kept by the system's cache so a scene that comes back reuses it without Recast.
#include <cstdint>
#include <vector>

namespace fr {

struct NavBakedMesh {
  uint64_t hash = 0;          // NavGeometry::Hash of the input
  float origin[3] = {0, 0, 0};
  float tileWidth = 0.0f;     // along x, metres
  float tileDepth = 0.0f;     // along z, metres
  int maxTiles = 1;
  int maxPolysPerTile = 1;
  int polygonCount = 0;       // over all tiles
  std::vector<std::vector<unsigned char>> tiles;
};

}  // namespace fr
