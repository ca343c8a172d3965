/*
 * Switches light and bulb together from one flag; either may be unassigned, and black emission
 * stops the bulb's glow.
 */
#include "game/world/StreetLamp.h"

#include "engine/render/Material.h"

namespace game {

void StreetLamp::SetLit(bool lit) {
  IsLit = lit;
  if (fr::Light* light = LampLight.Get()) light->SetEnabled(lit);
  if (fr::MeshRenderer* bulb = Bulb.Get())
    bulb->material()->SetColor(fr::Material::kEmissionColor, lit ? glow : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace game
