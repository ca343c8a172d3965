/*
 * Drives a fire's light, smoke, flame layers and crackle from one strength value. OnUpdate reads
 * it from the ParticleCollision beside it through CurrentStrength, then scales each effect that is
 * set.
 */
#include "game/world/FireLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/world/ParticleCollision.h"

namespace game {

void FireLook::OnCreate() { WantUpdate(); }

float FireLook::CurrentStrength() const {
  const ParticleCollision* fire = gameObject().GetComponent<ParticleCollision>();
  if (!fire) return 1.0f;
  if (fire->IsExtinguished) return 0.0f;
  if (fire->TotalEmissionRate <= 0.0f) return 1.0f;
  return std::clamp(fire->RemainingFraction(), 0.0f, 1.0f);
}

float FireLook::Pulse(double t) {
  // The weights add up to 1, so wave stays within -1 and 1 and the result within 0.7 and 1.15.
  const double wave = 0.5 * std::sin(t * 11.0) + 0.3 * std::sin(t * 17.3 + 1.3) + 0.2 * std::sin(t * 5.1 + 2.1);
  return static_cast<float>(0.925 + 0.225 * wave);
}

void FireLook::OnUpdate() {
  Strength = CurrentStrength();
  // Rates are stored before the first scaling, so each frame starts from the original: 40 at
  // strength 0.5 stays at 20 instead of halving every frame.
  if (layerRates_.size() != Layers.size()) {
    layerRates_.clear();
    for (const auto& layer : Layers) layerRates_.push_back(layer ? layer->emissionRate : 0.0f);
  }
  for (size_t i = 0; i < Layers.size(); ++i)
    if (fr::ParticleSystem* layer = Layers[i].Get()) layer->emissionRate = layerRates_[i] * Strength;
  if (fr::Light* light = FlickerLight.Get()) light->intensity = flickerIntensity * Strength * Pulse(time().time);
  if (fr::ParticleSystem* smoke = Smoke.Get()) smoke->startColor = weakSmoke + (strongSmoke - weakSmoke) * Strength;
  fr::AudioSource* crackle = Crackle.Get();
  if (!crackle) return;
  crackle->volume = crackleVolume * Strength;
  const bool allowed = SoundManager::VehicleSoundsAllowed(world()) && time().timeScale > 0.0f;
  const bool want = Strength > 0.0f && allowed && crackle->isActiveAndEnabled();
  // Play is called only when the loop is silent, so it does not restart each frame.
  if (want && !crackle->isPlaying() && crackle->clip) {
    crackle->loop = true;
    crackle->Play();
  } else if (!want && crackle->isPlaying()) {
    crackle->Stop();
  }
}

void FireLook::OnDisable() {
  if (fr::AudioSource* crackle = Crackle.Get()) crackle->Stop();
}

}  // namespace game
