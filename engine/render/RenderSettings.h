#pragma once
// A world's scene-wide lighting: where the ambient light comes from and its colour, the fog
// (exponential-squared by distance from the camera, off by default) and the sky gradient.
// Kept across scene loads; a scene's start-up sets what it needs.
#include <cstdint>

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
  // Per metre: a surface d metres away keeps exp(-(density * d)^2) of its own colour.
  float fogDensity = 0.006f;
  // The sky behind Skybox views: straight up, at the horizon and below it.
  glm::vec3 skyZenith{0.30f, 0.48f, 0.78f};
  glm::vec3 skyHorizon{0.74f, 0.82f, 0.90f};
  glm::vec3 skyGround{0.36f, 0.37f, 0.40f};

  // The world's settings, added with the defaults on first use.
  static RenderSettings& Of(World& world);

  // The share of their emission rate particle systems emit at: the player's "render.particles"
  // setting ("low" 0.4, "medium" 0.7, else 1), read again whenever the settings change.
  static float ParticleDensity(World& world);

 private:
  float particleDensity_ = 1.0f;
  uint64_t settingsRevision_ = UINT64_MAX;
};

}  // namespace fr
