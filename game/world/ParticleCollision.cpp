#include "game/world/ParticleCollision.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/missions/fire/GameManager.h"
#include "game/guidance/DirectionArrow.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {
namespace {

void SetActive(const fr::Ref<fr::GameObject>& object, bool active) {
  if (fr::GameObject* o = object.Get()) o->SetActive(active);
}

void SetScale(const fr::Ref<fr::GameObject>& object, float f) {
  if (fr::GameObject* o = object.Get()) o->transform().SetLocalScale(glm::vec3(f));
}

bool IsWater(const fr::Collider& other) { return other.CompareTag(Constants::WaterTag); }

// The robot controller's FireHealthBar fill becomes `f`; with `slider`, FillFireSlider(f) too.
void RobotFill(MissionController& robot, float f, bool slider) {
  if (fr::Image* bar = robot.FireDisplayParts().bar) bar->SetFillAmount(f);
  if (slider) robot.FillFireSlider(f);
}

// The robot mission controller, or nullptr.
MissionController* Robot() { return MissionController::Of(MissionController::Kind::Robot); }

// Water entering: the extinguish effect runs and a hidden fire-health panel shows with its slider.
void ShowWaterHit(fr::GameObject* effect, fr::GameObject* panel, fr::GameObject* slider) {
  if (effect) effect->SetActive(true);
  if (panel && !panel->activeInHierarchy()) {
    panel->SetActive(true);
    if (slider) slider->SetActive(true);
  }
}

}  // namespace

float ParticleCollision::RemainingFraction() const {
  return TotalEmissionRate > 0.0f ? CurrentEmissionRate / TotalEmissionRate : 0.0f;
}

void ParticleCollision::OnStart() {
  // The fire's full strength.
  float sum = 0.0f;
  for (const fr::Ref<fr::ParticleSystem>& p : Particles)
    if (fr::ParticleSystem* system = p.Get()) sum += system->emissionRate;
  TotalEmissionRate = sum;
  CurrentEmissionRate = sum;
  // The fire mission controller's display at full strength.
  if (GameManager* gm = GameManager::Instance.Get()) {
    if (fr::Image* bar = gm->FireHealthBar.Get()) bar->SetFillAmount(1.0f);
    if (fr::Slider* slider = gm->FireSlider.Get()) slider->SetValue(1.0f);
  }
  // The robot mission controller's bar at full strength; its slider is not touched.
  if (MissionController* robot = Robot()) RobotFill(*robot, 1.0f, false);
}

void ParticleCollision::OnTriggerEnter(fr::Collider& other) {
  if (IsExtinguished || !IsWater(other)) return;
  if (GameManager* gm = GameManager::Instance.Get()) {
    fr::Slider* slider = gm->FireSlider.Get();
    ShowWaterHit(gm->ExtinguishUIParticles.Get(), gm->FireHealthBG.Get(), slider ? &slider->gameObject() : nullptr);
  }
  if (MissionController* robot = Robot()) {
    const MissionController::FireDisplay display = robot->FireDisplayParts();
    ShowWaterHit(display.hitEffect, display.background, display.slider ? &display.slider->gameObject() : nullptr);
  }
}

void ParticleCollision::OnTriggerStay(fr::Collider& other) {
  if (IsExtinguished || !IsWater(other)) return;
  // Every listed particle system burns lower (not clamped at zero).
  for (const fr::Ref<fr::ParticleSystem>& p : Particles) {
    fr::ParticleSystem* system = p.Get();
    if (!system) continue;
    system->emissionRate -= ratio;
    CurrentEmissionRate -= ratio;
  }
  // The display and the visuals follow the remaining fraction.
  const float f = RemainingFraction();
  if (GameManager* gm = GameManager::Instance.Get()) {
    if (fr::Image* bar = gm->FireHealthBar.Get()) bar->SetFillAmount(f);
    gm->FillFireSlider(f);
  } else if (MissionController* robot = Robot()) {
    RobotFill(*robot, f, true);
  }
  SetScale(ObjectToShrink, f);
  if (fr::Light* light = GlowLight.Get()) light->intensity = f;
  SetScale(CutSceneFire, f);
  // Still burning above the absolute threshold.
  if (CurrentEmissionRate > OutThreshold) return;
  PutOut();
}

void ParticleCollision::PutOut() {
  IsExtinguished = true;
  // Visuals gone, display reset for the next fire.
  SetScale(CutSceneFire, 0.0f);
  SetScale(ObjectToShrink, 0.0f);
  GameManager* gm = GameManager::Instance.Get();
  MissionController* robot = gm ? nullptr : Robot();
  if (gm) {
    if (fr::Image* bar = gm->FireHealthBar.Get()) bar->SetFillAmount(1.0f);
    gm->FillFireSlider(1.0f);
  } else if (robot) {
    RobotFill(*robot, 1.0f, true);
  }
  if (IsFinalFire) {
    // The last fire ends the mission of exactly one controller.
    if (gm)
      gm->LevelComplete();
    else if (robot)
      robot->LevelComplete();
  } else {
    // Every crew role away (fire missions only), then the next objective.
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
    if (Arrow)
      SetActive(Arrow, true);
    else if (auto* arrow = dynamic_cast<fr::Component*>(layout::PlayerArrow(world())))
      arrow->gameObject().SetActive(true);
  }
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayExtinguishCompleteSound();
  if (fr::GameObject* o = ObjectToDestroy.Get()) world().Destroy(o);
}

void ParticleCollision::OnTriggerExit(fr::Collider& other) {
  if (!IsWater(other)) return;
  if (GameManager* gm = GameManager::Instance.Get()) SetActive(gm->ExtinguishUIParticles, false);
  if (MissionController* robot = Robot())
    if (fr::GameObject* effect = robot->FireDisplayParts().hitEffect) effect->SetActive(false);
}

}  // namespace game
