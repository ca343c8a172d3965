#include "game/world/AIFire.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

namespace game {

AIFire::AIFire() { WantPhysicsStep(); }

void AIFire::OnStart() {
  CurrentTime = TimeToExtinguish;
  steps_ = 0;
}

void AIFire::OnPhysicsStep() {
  if (IsExtinguished) return;
  // The time left after this step.
  ++steps_;
  const double burnt = static_cast<double>(steps_) * time().fixedDeltaTime;
  CurrentTime = static_cast<float>(static_cast<double>(TimeToExtinguish) - burnt);
  // The fire shrinks with the time left; a fire without burn-down time has none left.
  const float f = TimeToExtinguish > 0.0f ? CurrentTime / TimeToExtinguish : 0.0f;
  if (fr::GameObject* o = ObjectToShrink.Get()) o->transform().SetLocalScale(glm::vec3(f));
  // Burnt down: ladders straight, objects removed, once.
  if (CurrentTime > 0.0f) return;
  IsExtinguished = true;
  WantPhysicsStep(false);
  for (const fr::Ref<fr::GameObject>& ladder : LaddersToReset)
    if (fr::GameObject* o = ladder.Get()) o->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  for (const fr::Ref<fr::GameObject>& object : ObjectToDestroy)
    if (fr::GameObject* o = object.Get()) world().Destroy(o);
}

}  // namespace game
