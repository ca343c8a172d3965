#pragma once
// A light on its object: directional lights shine along the object's forward (+Z) axis, point
// and spot lights from its position. Plain data read by the renderer.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fr {

class Light : public Component {
 public:
  enum class Type { Directional, Point, Spot };
  enum class Shadows { None, Hard, Soft };

  // Designer fields.
  Type type = Type::Directional;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot lights
  float spotAngle = 30.0f;  // degrees, spot lights
  Shadows shadows = Shadows::None;
  float shadowStrength = 1.0f;  // 0..1
};

}  // namespace fr
