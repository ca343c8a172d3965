#pragma once
// The designer data a collider's Bullet shape is built from, as a value: the physics world keeps
// the description it built with and rebuilds the shape when the collider describes something
// different. Each collider type fills the numbers it needs; the rest stay zero.
#include <array>
#include <bit>
#include <cstdint>

#include <glm/glm.hpp>

namespace fr {

struct ShapeDesc {
  std::array<float, 4> params{};  // the type's own numbers (edge lengths, radius, height, ...)
  const void* resource = nullptr;  // shared data the shape is made of (a mesh), by identity
  glm::vec3 center{0.0f};
  bool isTrigger = false;

  // Same numbers bit for bit (so a NaN field does not read as a change every step), same
  // resource, centre and trigger flag.
  bool operator==(const ShapeDesc& o) const {
    for (size_t i = 0; i < params.size(); ++i)
      if (std::bit_cast<uint32_t>(params[i]) != std::bit_cast<uint32_t>(o.params[i])) return false;
    for (int i = 0; i < 3; ++i)
      if (std::bit_cast<uint32_t>(center[i]) != std::bit_cast<uint32_t>(o.center[i])) return false;
    return resource == o.resource && isTrigger == o.isTrigger;
  }
};

}  // namespace fr
