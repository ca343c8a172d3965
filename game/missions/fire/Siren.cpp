/*
 * Derives the light's emission from game time alone, so no phase is stored between physics steps.
 */
#include "game/missions/fire/Siren.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace game {

Siren::Siren() { WantPhysicsStep(); }

float Siren::Pulse(double seconds) {
  double r = std::fmod(2.0 * seconds, 2.0);
  // fmod keeps the sign of its argument, so a negative time is shifted back into 0 to 2.
  if (r < 0.0) r += 2.0;
  // At 0.25 s r is 0.5 and the pulse 0.5; at 0.5 s it peaks at 1.
  return static_cast<float>(1.0 - std::fabs(r - 1.0));
}

void Siren::OnPhysicsStep() {
  fr::MeshRenderer* renderer = Mat.Get();
  if (!renderer) return;
  const float v = Pulse(time().time);
  renderer->material()->SetColor(fr::Material::kEmissionColor, glm::vec4(v));
}

}  // namespace game
