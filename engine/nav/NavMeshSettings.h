#pragma once
// How the navigation mesh is built from the walkable geometry. Every value is part of the mesh's
// cache key: changing one makes the next Rebuild run Recast again.
#include <glm/glm.hpp>

namespace fr {

struct NavMeshSettings {
  // Voxel size across (x, z) and up (y), in metres. Smaller is more exact and slower to build.
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  // The agent the mesh is made for: it fits under overhangs of `agentHeight`, keeps `agentRadius`
  // from walls and obstacles, steps up ledges of `agentMaxClimb` and walks slopes up to
  // `agentMaxSlope` degrees.
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45.0f;
  // Islands smaller than regionMinSize² cells are dropped; regions under regionMergeSize² merge.
  int regionMinSize = 8;
  int regionMergeSize = 20;
  // Outline simplification: longest edge (metres) and deviation from the voxel outline (cells).
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  // Height detail: sample spacing (cells) and allowed deviation (cells of cellHeight).
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;
  // Tile edge in cells; 0 builds one tile over the whole geometry.
  int tileSize = 128;
  // Half size of the box searched for the mesh around path ends, destinations and samples.
  glm::vec3 queryExtents{2.0f, 4.0f, 2.0f};
  // Built meshes kept for reuse when a scene with the same geometry comes back.
  int cacheSize = 4;
  // Crowd slots reserved up front (the crowd grows when more agents enable).
  int maxAgents = 128;
  // Obstacle avoidance sampling of crowd agents: 0 (cheapest) .. 3 (best).
  int avoidanceQuality = 1;
};

}  // namespace fr
