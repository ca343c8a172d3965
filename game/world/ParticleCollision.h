#pragma once
// ParticleCollision: a fire that the player puts out with water. It sits on an object with a
// trigger volume; in every physics step each collider tagged "Water" inside that volume lowers the
// emission rate of each of the fire's particle systems by `ratio`, so two streams put it out twice
// as fast. The fire drives the fire display of the mission controller that runs (the fire mission
// controller, else the robot one, whose fields are reached by name). Once the running total is
// 0.15 or below the fire is out: a final fire completes the level, another one puts the crew roles
// away and opens the next objective. An out fire ignores water that enters or stays, so its out
// steps run once; water leaving it still stops the extinguish effect.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ParticleCollision : public fr::Component {
 public:
  // The fire is out once the running total of emission rates is at or below this absolute rate.
  static constexpr float OutThreshold = 0.15f;

  // ---- Designer-set fields ----

  // Subtracted from the emission rate of each particle system per physics step and water collider.
  float ratio = 0.0f;
  // true: putting this fire out completes the level; false: it opens the next objective.
  bool IsFinalFire = true;
  // The flames and smoke of this fire; empty entries are skipped.
  std::vector<fr::Ref<fr::ParticleSystem>> Particles;
  // Destroyed when the fire is out.
  fr::Ref<fr::GameObject> ObjectToDestroy;
  // Scaled to the remaining fraction; scaled to zero when out.
  fr::Ref<fr::GameObject> ObjectToShrink;
  // Its intensity follows the remaining fraction.
  fr::Ref<fr::Light> GlowLight;
  // Activated when a non-final fire is out (the next objective).
  fr::Ref<fr::GameObject> SecondPoint;
  // Activated with SecondPoint when assigned.
  fr::Ref<fr::GameObject> ThirdPoint;
  // Destroyed when a non-final fire is out, when assigned.
  fr::Ref<fr::GameObject> ObjectToDisable;
  // A second visual of the same fire, scaled like ObjectToShrink, when assigned.
  fr::Ref<fr::GameObject> CutSceneFire;
  // The navigation arrow's object, activated when a non-final fire is out; when empty, the scene's
  // navigation arrow (registered type "Arrow") is activated.
  fr::Ref<fr::GameObject> Arrow;

  // ---- Run-time state ----

  // Sum of the particle systems' emission rates when the fire started.
  float TotalEmissionRate = 0.0f;
  // Running total, lowered by `ratio` per particle system, step and water collider.
  float CurrentEmissionRate = 0.0f;
  // Set once the fire is out; from then on water changes nothing.
  bool IsExtinguished = false;

  // Sums the emission rates and shows the fire display at full strength.
  void OnStart() override;
  // Water entering shows the extinguish effect and the fire-health panel with its slider.
  void OnTriggerEnter(fr::Collider& other) override;
  // Water inside lowers the fire once per step and collider; the fire may go out.
  void OnTriggerStay(fr::Collider& other) override;
  // Water leaving hides the extinguish effect.
  void OnTriggerExit(fr::Collider& other) override;

  // CurrentEmissionRate / TotalEmissionRate; 0 when the total is not above 0.
  float RemainingFraction() const;

 private:
  // The out steps; runs at most once.
  void PutOut();
};

}  // namespace game
