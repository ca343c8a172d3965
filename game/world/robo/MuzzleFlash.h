#pragma once
// MuzzleFlash: the flash at a gun's muzzle. Flash shows the Flare object for flashSeconds of game
// time (a new shot restarts the time), throws `sparks` particles from Sparks and lights Glow at
// glowIntensity meanwhile. Each part may be left empty.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class MuzzleFlash : public fr::Component {
 public:
  // ---- Designer-set fields ----

  fr::Ref<fr::GameObject> Flare;
  fr::Ref<fr::ParticleSystem> Sparks;
  fr::Ref<fr::Light> Glow;
  float flashSeconds = 0.07f;
  int sparks = 12;
  float glowIntensity = 3.0f;

  // ---- Run-time state ----

  // Game seconds the flare still shows (0 when dark).
  float remaining = 0.0f;

  // One shot's flash.
  void Flash();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Show(bool on);
};

}  // namespace game
