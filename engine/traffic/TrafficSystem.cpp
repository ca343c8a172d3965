/*
 * Moves the cars in two passes over scratch_, a snapshot rebuilt in each fixed step. Decide turns
 * the road end, the light and the car ahead into a speed limit and a distance limit, and records
 * the stop decision on the car. Drive then applies both limits, carries the car over waypoints and
 * turns it. Decide must finish for all cars before Drive starts, because Drive changes the speeds,
 * targets and transforms.
 */
#include "engine/traffic/TrafficSystem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/traffic/CrossroadLight.h"
#include "engine/traffic/TrafficCar.h"
#include "engine/traffic/TrafficWaypoint.h"

namespace fr {
namespace {
constexpr int kMaxWaypointsPerStep = 16;  // guards against loops of waypoints on one spot

float Positive(float v, float fallback) { return std::isfinite(v) && v > 0.0f ? v : fallback; }
float NotNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// A disabled waypoint counts as no target, which makes the car stand still.
TrafficWaypoint* LiveTarget(const TrafficCar& car) {
  TrafficWaypoint* w = car.target.Get();
  return w && w->isActiveAndEnabled() ? w : nullptr;
}

glm::vec2 Xz(const glm::vec3& v) { return glm::vec2(v.x, v.z); }
}  // namespace

TrafficSystem& TrafficSystem::Of(World& world) {
  if (auto* s = world.GetSystem<TrafficSystem>()) return *s;
  return world.AddSystem<TrafficSystem>();
}

void TrafficSystem::Add(TrafficCar& car) {
  for (const auto& r : cars_)
    if (r.Id() == car.Id()) return;
  cars_.emplace_back(&car);
}

void TrafficSystem::Remove(TrafficCar& car) {
  // Also sweeps out references whose car no longer exists.
  std::erase_if(cars_, [&](const Ref<TrafficCar>& r) { return r.Id() == car.Id() || !r; });
}

std::vector<TrafficCar*> TrafficSystem::cars() const {
  std::vector<TrafficCar*> out;
  for (const auto& r : cars_)
    if (TrafficCar* c = r.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

void TrafficSystem::OnFixedStep(World& world) {
  const float dt = static_cast<float>(world.time().fixedDeltaTime);
  const double now = world.time().time;
  scratch_.clear();
  for (const auto& r : cars_) {
    TrafficCar* c = r.Get();
    // A car can be registered before its OnStart has run; until then its random state is not set.
    if (!c || !c->ready_ || !c->isActiveAndEnabled()) continue;
    Driving d{c, c->transform().position(), glm::vec2(0.0f), 0.0f, 0.0f};
    glm::vec2 h(0.0f);
    if (TrafficWaypoint* w = LiveTarget(*c)) h = Xz(w->position() - d.position);
    // On top of its waypoint the car has no direction to it, so its forward vector is used, and +z
    // if that is vertical. Decide needs a unit vector for its distances.
    if (glm::length(h) < 1e-4f) h = Xz(c->transform().forward());
    d.heading = glm::length(h) > 1e-6f ? glm::normalize(h) : glm::vec2(0.0f, 1.0f);
    scratch_.push_back(d);
  }
  for (Driving& d : scratch_) Decide(d, now);
  for (Driving& d : scratch_) Drive(d, dt);
}

void TrafficSystem::Decide(Driving& d, double now) const {
  TrafficCar& c = *d.car;
  const float brake = Positive(c.braking, 0.1f);
  d.desired = NotNegative(c.maxSpeed);
  d.room = FLT_MAX;
  c.blocked_ = false;
  TrafficWaypoint* w = LiveTarget(c);
  if (!w) {
    d.desired = 0.0f;
    d.room = 0.0f;
    c.holding_ = false;
    return;
  }
  const float dist = glm::length(w->position() - d.position);
  // The square root is the highest speed from which the car can still stop within that distance:
  // with braking 6, 12 m allow 12 m/s and 3 m allow 6 m/s.
  if (!w->Next(0)) d.desired = std::min(d.desired, std::sqrt(2.0f * brake * dist));  // end of the road
  CrossroadLight* light = w->light.Get();
  if (light && light->isActiveAndEnabled()) {
    const float stopAt = NotNegative(c.stopDistance);
    if (light->ColorAt(now) == LightColor::Green) {
      c.holding_ = false;
      // Clearing both flags on green makes the car decide afresh the next time the light changes.
      c.committed_ = false;
    } else if (!c.holding_ && !c.committed_) {
      // Stop if braking can do it before the line; too close to stop, drive through.
      const float room = dist - stopAt;
      // The choice is made once and kept until green, a passed waypoint or the loss of the light.
      // At 10 m/s with braking 6 the car needs 100 / 12 = 8.33 m, so with stopDistance 2 it holds
      // from about 10.33 m away and drives through when closer. The small tolerance absorbs
      // rounding.
      c.holding_ = room >= 0.0f && c.speed_ * c.speed_ <= 2.0f * brake * room + 1e-4f;
      c.committed_ = !c.holding_;
    }
    if (c.holding_) {
      const float room = std::max(0.0f, dist - stopAt);
      d.desired = std::min(d.desired, std::sqrt(2.0f * brake * room));
      d.room = std::min(d.room, room);
    }
  } else {
    c.holding_ = false;
    c.committed_ = false;
  }
  // The nearest car ahead in this car's lane, not coming the other way.
  const float half = NotNegative(c.laneWidth) * 0.5f;
  const float look = NotNegative(c.lookAhead);
  float gap = FLT_MAX;
  for (const Driving& o : scratch_) {
    if (o.car == d.car) continue;
    const glm::vec2 rel = Xz(o.position - d.position);
    // The dot product gives the distance ahead along the heading, and the cross product below
    // gives the sideways distance, both in metres because the heading has length 1.
    const float along = glm::dot(rel, d.heading);
    if (along <= 0.0f || along > look) continue;
    if (std::abs(rel.x * d.heading.y - rel.y * d.heading.x) > half) continue;
    // -0.5 is the cosine of 120 degrees: cars whose headings differ by more than that count as
    // oncoming.
    if (glm::dot(o.heading, d.heading) < -0.5f) continue;
    gap = std::min(gap, along);
  }
  if (gap < FLT_MAX) {
    // With followDistance 7 and a gap of 10, the room is 3 and the limit at braking 6 is 6 m/s.
    const float room = std::max(0.0f, gap - NotNegative(c.followDistance));
    const float limit = std::sqrt(2.0f * brake * room);
    if (limit < d.desired) {
      d.desired = limit;
      c.blocked_ = true;
    }
    d.room = std::min(d.room, room);
  }
}

void TrafficSystem::Drive(Driving& d, float dt) {
  TrafficCar& c = *d.car;
  // Only speeding up is gradual; a lower desired speed is taken at once, as Decide has already
  // shaped it as a braking curve.
  float v = std::min(d.desired, c.speed_ + NotNegative(c.acceleration) * dt);
  v = std::max(0.0f, v);
  float step = std::min(v * dt, d.room);
  glm::vec3 pos = d.position;
  glm::vec3 moved(0.0f);
  TrafficWaypoint* w = LiveTarget(c);
  // Distance left over after reaching a waypoint is spent towards the next one: a step of 0.5 with
  // the waypoint 0.3 away continues for 0.2.
  for (int i = 0; step > 0.0f && w && i < kMaxWaypointsPerStep; ++i) {
    const glm::vec3 to = w->position() - pos;
    const float len = glm::length(to);
    if (len <= step) {
      pos = w->position();
      moved += to;
      step -= len;
      ++c.passed_;
      c.holding_ = false;
      c.committed_ = false;
      // One pick is drawn per waypoint passed, so the route depends on the seed and not on timing.
      c.target = w->Next(c.NextPick());
      w = LiveTarget(c);
      if (!w) v = 0.0f;  // end of the road
      continue;
    }
    pos += to * (step / len);
    moved += to * (step / len);
    step = 0.0f;
  }
  // Stores the speed that the room really permits, so the next step does not accelerate from a
  // speed never driven. The test cannot hold when dt is 0, so the division is defined.
  if (v * dt > d.room + 1e-6f) v = d.room / dt;  // held at a line or behind a car
  c.speed_ = v;
  Transform& t = c.transform();
  t.SetPosition(pos);
  glm::vec2 dir = Xz(moved);
  // A car that has hardly moved keeps its rotation, since so short a vector gives no reliable
  // direction.
  if (glm::length(dir) < 1e-5f) return;
  const float want = std::atan2(dir.x, dir.y);
  const glm::vec3 f = t.forward();
  const float have = std::atan2(f.x, f.z);
  // Takes the shorter way round: from -170 to 170 degrees the difference of 340 becomes -20.
  float turn = std::remainder(want - have, 2.0f * glm::pi<float>());
  if (c.turnSpeed > 0.0f) {
    const float maxTurn = glm::radians(c.turnSpeed) * dt;
    turn = std::clamp(turn, -maxTurn, maxTurn);
  }
  t.SetRotation(glm::angleAxis(have + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace fr
