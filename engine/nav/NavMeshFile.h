#pragma once
// A baked navigation mesh on disk, named by the hash of its geometry and settings. The file
// carries a format tag and version, the hash, the tile grid, the tiles and a checksum of all of
// it, so a file from another version, for other geometry, cut short or damaged is refused.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/nav/NavBakedMesh.h"

namespace fr {

class NavMeshFile {
 public:
  // The file for a hash inside `dir` ("navmesh-<16 hex digits>.bin").
  static std::filesystem::path PathFor(const std::filesystem::path& dir, uint64_t hash);
  // Reads the file into `out`; false with `error` saying why when it is missing, unreadable,
  // of another version or hash, cut short or damaged (`out` is then unchanged).
  static bool Load(const std::filesystem::path& file, uint64_t hash, NavBakedMesh& out, std::string& error);
  // Writes the mesh next to the file and moves it into place, so a reader never sees half a
  // file; false with `error` when the folder or file cannot be written.
  static bool Save(const std::filesystem::path& file, const NavBakedMesh& mesh, std::string& error);
};

}  // namespace fr
