#pragma once
// A world's scene-wide lighting: where the ambient light comes from and its colour.
// Kept across scene loads; a scene's start-up sets what it needs.
#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"

namespace fr {

class World;

class RenderSettings : public WorldSystem {
 public:
  // Skybox: ambient light sampled from the sky; Flat: one colour from every side.
  enum class AmbientMode { Skybox, Flat };

  AmbientMode ambientMode = AmbientMode::Skybox;
  glm::vec4 ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
  float ambientIntensity = 1.0f;
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};

  // The world's settings, added with the defaults on first use.
  static RenderSettings& Of(World& world);
};

}  // namespace fr
