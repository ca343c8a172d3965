#include "game/world/ParticleCollision.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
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

// The robot mission controller's fire display is reached through its field tables; its fields and
// operations carry the same names as the fire controller's.
template <class T>
T* RobotPart(fr::Component* robot, const char* field) {
  fr::GameObject* o = layout::RefField(robot, field);
  return o ? o->GetComponent<T>() : nullptr;
}

// The robot controller's FireHealthBar fill becomes `f`; with `slider`, FillFireSlider(f) too.
void RobotFill(fr::Component* robot, float f, bool slider) {
  if (fr::Image* bar = RobotPart<fr::Image>(robot, "FireHealthBar")) bar->SetFillAmount(f);
  if (!slider) return;
  std::string error;
  if (!fr::TypeRegistry::Get().CallOp(*robot, "FillFireSlider", fr::Value(f), error))
    fr::Log::Error("FillFireSlider could not be called on " + robot->gameObject().name + ": " + error);
}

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
  // 3. The robot mission controller's bar at full strength; its slider is not touched.
  if (fr::Component* robot = layout::RobotController()) RobotFill(robot, 1.0f, false);
}

void ParticleCollision::OnTriggerEnter(fr::Collider& other) {
  if (IsExtinguished || !IsWater(other)) return;
  if (GameManager* gm = GameManager::Instance.Get()) {
    fr::Slider* slider = gm->FireSlider.Get();
    ShowWaterHit(gm->ExtinguishUIParticles.Get(), gm->FireHealthBG.Get(), slider ? &slider->gameObject() : nullptr);
  }
  if (fr::Component* robot = layout::RobotController())
    ShowWaterHit(layout::RefField(robot, "ExtinguishUIParticles"), layout::RefField(robot, "FireHealthBG"),
                 layout::RefField(robot, "FireSlider"));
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
  } else if (fr::Component* robot = layout::RobotController()) {
    RobotFill(robot, f, true);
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
  fr::Component* robot = gm ? nullptr : layout::RobotController();
  if (gm) {
    if (fr::Image* bar = gm->FireHealthBar.Get()) bar->SetFillAmount(1.0f);
    gm->FillFireSlider(1.0f);
  } else if (robot) {
    RobotFill(robot, 1.0f, true);
  }
  if (IsFinalFire) {
    // 6. The last fire ends the mission of exactly one controller.
    if (gm)
      gm->LevelComplete();
    else if (robot)
      layout::CallOp(robot, "LevelComplete");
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
    if (Arrow)
      SetActive(Arrow, true);
    else if (fr::Component* arrow = layout::FindByTypeName(world(), "Arrow"))
      arrow->gameObject().SetActive(true);
  }
  // 8.
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayExtinguishCompleteSound();
  if (fr::GameObject* o = ObjectToDestroy.Get()) world().Destroy(o);
}

void ParticleCollision::OnTriggerExit(fr::Collider& other) {
  if (!IsWater(other)) return;
  if (GameManager* gm = GameManager::Instance.Get()) SetActive(gm->ExtinguishUIParticles, false);
  if (fr::Component* robot = layout::RobotController())
    if (fr::GameObject* effect = layout::RefField(robot, "ExtinguishUIParticles")) effect->SetActive(false);
}

}  // namespace game
