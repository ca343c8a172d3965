#pragma once
// StreetLamp: a lamp that is lit in the evening. Lit, its light is enabled and its bulb glows;
// dark, the light is off and the bulb shows its plain colour.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class StreetLamp : public fr::Component {
 public:
  // ---- Designer-set fields ----

  fr::Ref<fr::Light> LampLight;
  fr::Ref<fr::MeshRenderer> Bulb;
  glm::vec4 glow{1.0f, 0.85f, 0.55f, 1.0f};

  // ---- Run-time state ----

  bool IsLit = false;

  // Lights the lamp or puts it out.
  void SetLit(bool lit);
};

}  // namespace game
