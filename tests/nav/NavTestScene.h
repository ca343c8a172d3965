#pragma once
// Small scenes for the navigation tests: a flat ground with its top at y = 0 and obstacles.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavWalkable.h"

namespace fr::navtest {

// A walkable or blocking box centred at `center`.
inline GameObject* AddBox(World& world, const char* name, glm::vec3 center, glm::vec3 size, bool obstacle) {
  GameObject* o = world.CreateObject(name);
  o->transform().SetPosition(center);
  auto* w = o->AddComponent<NavWalkable>();
  w->size = size;
  w->obstacle = obstacle;
  return o;
}

// Ground `extent` metres square, top at y = 0.
inline GameObject* AddGround(World& world, float extent = 20.0f) {
  return AddBox(world, "ground", {0.0f, -0.25f, 0.0f}, {extent, 0.5f, extent}, false);
}

// The wall used by most tests: x in [-0.5, 0.5], z in [-6, 6], 2 m high.
inline GameObject* AddWall(World& world) { return AddBox(world, "wall", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 12.0f}, true); }

// True when any point of segment a-b lies inside the rectangle [minX, maxX] x [minZ, maxZ].
inline bool SegmentCrossesRect(glm::vec3 a, glm::vec3 b, float minX, float maxX, float minZ, float maxZ) {
  const int steps = 400;
  for (int i = 0; i <= steps; ++i) {
    const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / steps);
    if (p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ) return true;
  }
  return false;
}

}  // namespace fr::navtest
