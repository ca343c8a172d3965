/*
 * ResolveTarget picks a drone and passes it to the rig; OnLateUpdate repeats that while the drone
 * is missing and otherwise keeps the rig's target in step. The component moves its own transform
 * only when Rig finds nothing.
 */
#include "engine/character/DroneCamera.h"

#include <cmath>

#include "engine/character/DroneTargets.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/World.h"

namespace fr {

void DroneCamera::SetDefaultTargetResolver(World& world, TargetResolver resolver) {
  DroneTargets::Of(world).defaultResolver = std::move(resolver);
}

FreeLookCamera* DroneCamera::Rig() const {
  if (FreeLookCamera* f = freeLook.Get()) return f;
  return gameObject().GetComponent<FreeLookCamera>();
}

GameObject* DroneCamera::ResolveTarget() {
  GameObject* found = nullptr;
  if (targetResolver) found = targetResolver(world());
  if (const DroneTargets* targets = world().GetSystem<DroneTargets>(); !found && targets && targets->defaultResolver)
    found = targets->defaultResolver(world());
  if (found) target = found;
  GameObject* drone = target.Get();
  if (FreeLookCamera* rig = Rig(); rig && drone) rig->target = drone;
  return drone;
}

void DroneCamera::OnLateUpdate() {
  GameObject* drone = target.Get();
  if (!drone) drone = ResolveTarget();
  if (!drone) return;
  if (FreeLookCamera* rig = Rig()) {
    if (rig->target.Get() != drone) rig->target = drone;
    return;
  }
  const Transform& t = drone->transform();
  const glm::vec3 f = t.forward();
  // Only the horizontal heading counts; a drone pointing straight up or down has none, so yaw
  // falls back to 0.
  const float yaw = (std::fabs(f.x) + std::fabs(f.z) < 1e-6f) ? 0.0f : std::atan2(f.x, f.z);
  const glm::vec3 back(-std::sin(yaw), 0.0f, -std::cos(yaw));
  const glm::vec3 spot = t.position() + back * distance + glm::vec3(0, height, 0);
  transform().SetPosition(spot);
  // With distance and height both near 0 there is no direction to look in.
  if (glm::length(t.position() - spot) > 1e-4f) transform().LookAt(t.position());
}

}  // namespace fr
