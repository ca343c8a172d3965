/*
 * Registers the car with the traffic system, prepares its random state and first facing, and
 * supplies the numbers used for branch picks; the driving itself happens in TrafficSystem.
 */
#include "engine/traffic/TrafficCar.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/traffic/TrafficWaypoint.h"

namespace fr {

void TrafficCar::OnEnable() { TrafficSystem::Of(world()).Add(*this); }

void TrafficCar::OnDisable() {
  // GetSystem, unlike Of, does not create a system just to leave it.
  if (auto* s = world().GetSystem<TrafficSystem>()) s->Remove(*this);
}

void TrafficCar::OnStart() {
  ready_ = true;
  // The final | 1u keeps the state non-zero: the xorshift in NextPick would return 0 forever from
  // 0.
  rng_ = routeSeed ? routeSeed : static_cast<uint32_t>(creationSeq() * 2654435761ull) | 1u;
  TrafficWaypoint* w = target.Get();
  if (!w) {
    Log::Warning("TrafficCar on " + gameObject().name + ": target is empty; the car stands still");
    return;
  }
  const glm::vec3 to = w->position() - transform().position();
  if (to.x != 0.0f || to.z != 0.0f)
    transform().SetRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

uint32_t TrafficCar::NextPick() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return rng_;
}

}  // namespace fr
