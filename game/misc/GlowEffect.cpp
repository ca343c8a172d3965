/*
 * Animates a material on two clocks: the texture offset follows the world's fixed time, while the
 * colour follows the component's own elapsedTime. OnStart must have fetched the material before a
 * step has any effect.
 */
#include "game/misc/GlowEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void GlowEffect::OnCreate() { WantPhysicsStep(); }

void GlowEffect::OnStart() {
  auto* renderer = gameObject().GetComponent<fr::MeshRenderer>();
  if (!renderer) {
    fr::Log::Error("GlowEffect script requires a Renderer component with a material.");
    WantPhysicsStep(false);
    return;
  }
  material = renderer->material();
}

float GlowEffect::PingPong(float x) {
  // The floor keeps r in 0..2 for negative x too: x = 1.5 gives r = 1.5 and a result of 0.5, and x
  // = -0.5 gives the same.
  const float r = x - 2.0f * std::floor(x / 2.0f);
  return std::clamp(1.0f - std::abs(r - 1.0f), 0.0f, 1.0f);
}

void GlowEffect::OnPhysicsStep() {
  if (!material) return;
  const fr::Time& clock = world().time();
  material->SetMainTextureOffset(glm::vec2(static_cast<float>(clock.fixedTime) * scrollSpeed, 0.0f));
  const float t = PingPong(elapsedTime * transitionSpeed);
  material->SetColor(startColor + (endColor - startColor) * t);
  elapsedTime += static_cast<float>(clock.fixedDeltaTime);
}

}  // namespace game
