#pragma once
// Point and spot lights as the surface program takes them, and which of them light what: a view
// keeps the lights whose reach it sees, nearest its camera first; a surface takes the nearest of
// those whose reach touches its bounds.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderScene.h"
#include "engine/render/gl/Frustum.h"

namespace fr {

struct LocalLight {
  // A point light has no cone: its cosines are below -1.
  static constexpr float kNoCone = -2.0f;

  glm::vec4 positionRange{0.0f};  // world position, range (m)
  glm::vec4 colorCosOuter{0.0f};  // colour times intensity, cosine of half the cone angle
  glm::vec4 direction{0.0f};      // spot direction (unit), cosine where the cone's edge starts to fade
  Box reach;                      // the box around the lit sphere
};

// The light as the program takes it; false for a directional light and for one that lights
// nothing (no range, no intensity, black, not finite).
bool MakeLocalLight(const RenderScene::LightSource& source, LocalLight& out);

// At most `limit` point and spot lights of the scene whose reach is in the frustum, nearest
// `eye` first.
std::vector<LocalLight> ChooseViewLights(const std::vector<RenderScene::LightSource>& lights, const Frustum& frustum,
                                         const glm::vec3& eye, int limit);

// Writes into `chosen` the indexes of at most `limit` lights whose reach touches `bounds`,
// nearest the bounds' centre first; returns how many.
int ChooseSurfaceLights(const std::vector<LocalLight>& lights, const Box& bounds, int limit, int* chosen);

}  // namespace fr
