#pragma once
// FireLook: how a fire looks and sounds while it burns, driven by its strength (the remaining
// fraction of the ParticleCollision on the same object: 1 before water touched it, 0 once out).
// Each frame its flicker light pulses around `flickerIntensity` times the strength, its smoke
// turns from a light, thin steam (weak fire) to thick dark smoke (strong fire), and its crackle
// loop plays at `crackleVolume` times the strength while the effect switch allows it. The pulse
// comes from game time only, so the same run gives the same frames.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ParticleCollision;

class FireLook : public fr::Component {
 public:
  // ---- Designer-set fields (each may be left empty) ----

  fr::Ref<fr::Light> FlickerLight;
  fr::Ref<fr::ParticleSystem> Smoke;
  fr::Ref<fr::AudioSource> Crackle;
  // Flame layers and sparks that thin with the strength: their emission rates are their rates at
  // the first update times the strength.
  std::vector<fr::Ref<fr::ParticleSystem>> Layers;
  // Light intensity at full strength, before the pulse.
  float flickerIntensity = 2.5f;
  // Smoke start colour of a strong fire and of a nearly out one (alpha included).
  glm::vec4 strongSmoke{0.12f, 0.11f, 0.1f, 0.7f};
  glm::vec4 weakSmoke{0.75f, 0.75f, 0.75f, 0.25f};
  // Crackle volume at full strength.
  float crackleVolume = 0.8f;

  // ---- Run-time state ----

  // 0..1, as of the last update.
  float Strength = 1.0f;

  // The fire's strength now: 0 once it is out, else its remaining fraction (1 before its
  // ParticleCollision started, or without one).
  float CurrentStrength() const;
  // The pulse factor at game time t, in [0.7, 1.15]: three unrelated slow waves.
  static float Pulse(double t);

  void OnCreate() override;
  // Light, smoke and crackle follow the strength.
  void OnUpdate() override;
  // Silences the crackle.
  void OnDisable() override;

 private:
  std::vector<float> layerRates_;
};

}  // namespace game
