/*
 * Reads the fire's remaining fraction in the late update and turns it into the fill's length,
 * offset and colour, then yaws the whole bar toward the camera.
 */
#include "game/world/FireStrengthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/world/ParticleCollision.h"

namespace game {

glm::vec4 FireStrengthBar::ColorFor(float fraction) {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // Only green varies: 0.85 at 0, 0.5 at a half, 0.15 at 1.
  return {1.0f, 0.85f - 0.7f * f, 0.1f, 1.0f};
}

void FireStrengthBar::OnCreate() { WantLateUpdate(); }

void FireStrengthBar::OnLateUpdate() {
  ParticleCollision* source = fire.Get();
  if (!source)
    if (fr::Transform* parent = transform().parent()) source = parent->gameObject().GetComponent<ParticleCollision>();
  if (!source) return;
  if (source->IsExtinguished) {
    gameObject().SetActive(false);
    return;
  }
  shown = std::clamp(source->RemainingFraction(), 0.0f, 1.0f);
  if (fr::MeshRenderer* bar = fill.Get()) {
    fr::Transform& t = bar->transform();
    const glm::vec3 s = t.localScale();
    // The floor keeps the X scale off zero, where the transform could not be inverted.
    t.SetLocalScale({std::max(shown, 0.001f), s.y, s.z});
    // Scaling acts about the fill's origin, so it shifts left by half the missing length to hold
    // the left end still: shown 0.25 with width 1.6 gives -0.6.
    t.SetLocalPosition({-(1.0f - shown) * width * 0.5f, t.localPosition().y, t.localPosition().z});
    bar->SetColor(ColorFor(shown));
  }
  // Upright, its face toward the camera.
  if (fr::Camera* cam = fr::Camera::Main(world())) {
    const glm::vec3 to = cam->transform().position() - transform().position();
    const float yaw = std::atan2(to.x, to.z);
    transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  }
}

}  // namespace game
