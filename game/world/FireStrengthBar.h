#pragma once
// FireStrengthBar: a bar floating over a fire that shows how strong it still is. Each late update
// it turns to face the main camera (upright, turning about the vertical only), scales its fill
// to the fire's remaining fraction from the left end and tints it from yellow (nearly out) to
// red (full strength); once the fire is out the bar switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class ParticleCollision;

class FireStrengthBar : public fr::Component {
 public:
  // ---- Designer-set fields ----

  // The fire shown; when empty, the ParticleCollision on the parent object.
  fr::Ref<ParticleCollision> fire;
  // The fill, a child of the bar, scaled along its X axis.
  fr::Ref<fr::MeshRenderer> fill;
  // The full length of the fill in the bar's local units.
  float width = 1.6f;

  // ---- Run-time state ----

  // The fraction shown at the last update, 0..1.
  float shown = 1.0f;

  // The fill colour for a remaining fraction (red at 1, yellow at 0).
  static glm::vec4 ColorFor(float fraction);

  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace game
