/*
 * Counts a flash down in game time: Flash fills remaining and lights the parts, OnUpdate drains it
 * and darkens them, and OnEnable starts dark.
 */
#include "game/world/robo/MuzzleFlash.h"

#include "engine/core/Time.h"

namespace game {

void MuzzleFlash::OnCreate() { WantUpdate(); }

void MuzzleFlash::OnEnable() {
  // Drops a flash cut short by disabling, which would otherwise still have time left.
  remaining = 0.0f;
  Show(false);
}

void MuzzleFlash::Flash() {
  if (!isActiveAndEnabled()) return;
  remaining = flashSeconds;
  Show(true);
  if (fr::ParticleSystem* p = Sparks.Get(); p && p->isActiveAndEnabled() && sparks > 0) p->Emit(sparks);
}

void MuzzleFlash::OnUpdate() {
  if (remaining <= 0.0f) return;
  remaining -= static_cast<float>(time().deltaTime);
  if (remaining <= 0.0f) {
    remaining = 0.0f;
    Show(false);
  }
}

void MuzzleFlash::Show(bool on) {
  if (fr::GameObject* f = Flare.Get()) f->SetActive(on);
  if (fr::Light* l = Glow.Get()) l->intensity = on ? glowIntensity : 0.0f;
}

}  // namespace game
