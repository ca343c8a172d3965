#include "game/world/ParticleCollision.h"

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"

namespace game {
namespace {

void SetActive(const fr::Ref<fr::GameObject>& object, bool active) {
  if (fr::GameObject* o = object.Get()) o->SetActive(active);
}

void SetScale(const fr::Ref<fr::GameObject>& object, float f) {
  if (fr::GameObject* o = object.Get()) o->transform().SetLocalScale(glm::vec3(f));
}

bool IsWater(const fr::Collider& other) { return other.CompareTag(Constants::WaterTag); }

}  // namespace

float ParticleCollision::RemainingFraction() const {
  return TotalEmissionRate > 0.0f ? CurrentEmissionRate / TotalEmissionRate : 0.0f;
}

void ParticleCollision::OnStart() {
  // 1. The fire's full strength.
  float sum = 0.0f;
  for (const fr::Ref<fr::ParticleSystem>& p : Particles)
    if (fr::ParticleSystem* system = p.Get()) sum += system->emissionRate;
  TotalEmissionRate = sum;
  CurrentEmissionRate = sum;
  // 2. The fire mission controller's display at full strength.
  if (GameManager* gm = GameManager::Instance.Get()) {
    if (fr::Image* bar = gm->FireHealthBar.Get()) bar->SetFillAmount(1.0f);
    if (fr::Slider* slider = gm->FireSlider.Get()) slider->SetValue(1.0f);
  }
}

void ParticleCollision::OnTriggerEnter(fr::Collider& other) {
  if (IsExtinguished || !IsWater(other)) return;
  if (GameManager* gm = GameManager::Instance.Get()) {
    SetActive(gm->ExtinguishUIParticles, true);
    if (fr::GameObject* bg = gm->FireHealthBG.Get(); bg && !bg->activeInHierarchy()) {
      bg->SetActive(true);
      if (fr::Slider* slider = gm->FireSlider.Get()) slider->gameObject().SetActive(true);
    }
  }
}

void ParticleCollision::OnTriggerStay(fr::Collider& other) {
  if (IsExtinguished || !IsWater(other)) return;
  // 1. Every listed particle system burns lower (not clamped at zero).
  for (const fr::Ref<fr::ParticleSystem>& p : Particles) {
    fr::ParticleSystem* system = p.Get();
    if (!system) continue;
    system->emissionRate -= ratio;
    CurrentEmissionRate -= ratio;
  }
  // 2-3. The display and the visuals follow the remaining fraction.
  const float f = RemainingFraction();
  if (GameManager* gm = GameManager::Instance.Get()) {
    if (fr::Image* bar = gm->FireHealthBar.Get()) bar->SetFillAmount(f);
    gm->FillFireSlider(f);
  }
  SetScale(ObjectToShrink, f);
  if (fr::Light* light = GlowLight.Get()) light->intensity = f;
  SetScale(CutSceneFire, f);
  // 4. Still burning above the absolute threshold.
  if (CurrentEmissionRate > OutThreshold) return;
  PutOut();
}

void ParticleCollision::PutOut() {
  IsExtinguished = true;
  // 5. Visuals gone, display reset for the next fire.
  SetScale(CutSceneFire, 0.0f);
  SetScale(ObjectToShrink, 0.0f);
  GameManager* gm = GameManager::Instance.Get();
  if (gm) {
    if (fr::Image* bar = gm->FireHealthBar.Get()) bar->SetFillAmount(1.0f);
    gm->FillFireSlider(1.0f);
  }
  if (IsFinalFire) {
    // 6. The last fire ends the mission.
    if (gm) gm->LevelComplete();
  } else {
    // 7. Every crew role away (fire missions only), then the next objective.
    if (gm) {
      gm->DisableFireFighter();
      gm->DisablePipeFireFighter();
      gm->DisableLadderConrols();
      gm->DisableRCTruckControls();
      gm->DisableDrone();
    }
    SetActive(SecondPoint, true);
    SetActive(ThirdPoint, true);
    if (fr::GameObject* o = ObjectToDisable.Get()) world().Destroy(o);
    SetActive(Arrow, true);
  }
  // 8.
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayExtinguishCompleteSound();
  if (fr::GameObject* o = ObjectToDestroy.Get()) world().Destroy(o);
}

void ParticleCollision::OnTriggerExit(fr::Collider& other) {
  if (!IsWater(other)) return;
  if (GameManager* gm = GameManager::Instance.Get()) SetActive(gm->ExtinguishUIParticles, false);
}

}  // namespace game
