#include "game/automation/AutoDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/automation/ColliderVolume.h"
#include "game/automation/PlayerPad.h"

namespace game {
namespace {

// The gamepad's steering stick ignores deflections inside this dead zone.
constexpr float kStickDeadZone = 0.15f;
constexpr float kStickStep = 0.17f;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void AutoDriver::Reset() {
  route_.Clear();
  watch_.Reset();
  mode_ = Mode::Forward;
  hasGoal_ = false;
  manoeuvres_ = 0;
  arrived_ = false;
  remaining_ = 0.0f;
  activity_ = "idle";
}

float AutoDriver::Dither(float steer) {
  if (std::fabs(steer) >= kStickDeadZone + 0.01f) {
    ditherSum_ = 0.0f;
    return steer;
  }
  // Small corrections: pulses past the dead zone whose average is the wanted deflection.
  ditherSum_ += steer;
  if (ditherSum_ >= kStickStep * 0.5f) {
    ditherSum_ -= kStickStep;
    return kStickStep;
  }
  if (ditherSum_ <= -kStickStep * 0.5f) {
    ditherSum_ += kStickStep;
    return -kStickStep;
  }
  return 0.0f;
}

void AutoDriver::Controls(PlayerPad& pad, float gas, float brake, float steer, bool handbrake) {
  pad.Axis("righttrigger", std::clamp(gas, 0.0f, 1.0f));
  pad.Axis("lefttrigger", std::clamp(brake, 0.0f, 1.0f));
  pad.Axis("leftx", Dither(std::clamp(steer, -1.0f, 1.0f)));
  if (handbrake) pad.Key("Space");
}

void AutoDriver::Halt(fr::VehicleController& vehicle, PlayerPad& pad) {
  const float kmh = vehicle.speed();
  // The brake trigger reverses a vehicle that stands still, so only the handbrake holds it there.
  if (kmh > 1.5f)
    Controls(pad, 0.0f, 1.0f, 0.0f, false);
  else if (kmh < -1.5f)
    Controls(pad, 1.0f, 0.0f, 0.0f, false);
  else
    Controls(pad, 0.0f, 0.0f, 0.0f, true);
  activity_ = "holding still";
}

void AutoDriver::StartReverse(const glm::vec3& position, const glm::vec3& forward, float alpha) {
  mode_ = Mode::Reverse;
  turningBack_ = false;
  reverseTime_ = 0.0;
  reverseStart_ = position;
  blockedAt_ = position;
  blockedForward_ = forward;
  ++manoeuvres_;
  // Backing with the wheels turned one way swings the nose the other way: towards the route.
  float side = alpha >= 0.0f ? -1.0f : 1.0f;
  if (manoeuvres_ % 3 == 0) side = -side;  // repeated manoeuvres also try the other side
  reverseSteer_ = side;
}

void AutoDriver::StartTurnBack(const glm::vec3& position, float alpha) {
  mode_ = Mode::Reverse;
  turningBack_ = true;
  reverseTime_ = 0.0;
  reverseStart_ = position;
  reverseSteer_ = alpha >= 0.0f ? -1.0f : 1.0f;
}

float AutoDriver::FreeDistance(fr::VehicleController& vehicle, const glm::vec3& direction, float range) const {
  return FreeDistanceFrom(vehicle, vehicle.transform().position() + glm::vec3(0.0f, 0.6f, 0.0f), direction, range);
}

AutoDriver::Footprint AutoDriver::FootprintOf(fr::VehicleController& vehicle) const {
  Footprint f;
  f.halfWidth = vehicle.wheelTrack * 0.5f + 0.3f;
  f.halfLength = vehicle.wheelBase * 0.5f + 1.0f;
  f.centre = vehicle.transform().position() + glm::vec3(0.0f, 0.6f, 0.0f);
  for (fr::Collider* c : vehicle.gameObject().GetComponents<fr::Collider>())
    if (!c->isTrigger) {
      ColliderVolume v = ColliderVolume::Of(*c);
      f.halfWidth = v.half.x + v.radius;
      f.halfLength = v.half.z + v.radius;
      f.centre = v.center;
      break;
    }
  return f;
}

float AutoDriver::BumperClearance(fr::VehicleController& vehicle, const glm::vec3& forward, float direction,
                                  float range) const {
  const Footprint f = FootprintOf(vehicle);
  const glm::vec3 axis = forward * direction;
  // From just inside the bumper, so what touches it counts as 0.
  const float free = FreeDistanceFrom(vehicle, f.centre + axis * (f.halfLength - 0.3f), axis, range + 0.3f);
  return std::max(0.0f, free - 0.3f);
}

glm::vec2 AutoDriver::Whiskers(fr::VehicleController& vehicle, const glm::vec3& forward, float speed) const {
  const Footprint f = FootprintOf(vehicle);
  const glm::vec3 right(forward.z, 0.0f, -forward.x);
  const float range = std::clamp(3.0f + speed * 1.2f, 4.0f, 16.0f);
  float danger[2] = {0.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const glm::vec3 origin = f.centre + forward * (f.halfLength - 0.5f) + right * (side * (f.halfWidth - 0.1f));
    const glm::vec3 dir = glm::normalize(forward + right * (side * 0.12f));
    const float free = FreeDistanceFrom(vehicle, origin, dir, range);
    danger[i] = 1.0f - std::clamp((free - 0.5f) / range, 0.0f, 1.0f);
  }
  return glm::vec2(danger[0] - danger[1], std::max(danger[0], danger[1]));
}

float AutoDriver::FreeDistanceFrom(fr::VehicleController& vehicle, glm::vec3 origin, const glm::vec3& direction,
                                   float range) const {
  auto& physics = fr::PhysicsWorld::Of(world_);
  fr::RigidBody* own = vehicle.rigidbody();
  float travelled = 0.0f;
  for (int i = 0; i < 4 && travelled < range; ++i) {
    fr::RaycastHit hit;
    if (!physics.Raycast(origin, direction, hit, range - travelled)) return range;
    if (hit.rigidbody.Get() != own || !own) return travelled + hit.distance;
    travelled += hit.distance + 0.05f;
    origin = hit.point + direction * 0.05f;
  }
  return std::min(travelled, range);
}

glm::vec3 AutoDriver::DetourPoint(fr::VehicleController& vehicle) const {
  const glm::vec3 f = blockedForward_ == glm::vec3(0.0f) ? FlatDirection(vehicle.transform().forward()) : blockedForward_;
  const glm::vec3 right(f.z, 0.0f, -f.x);
  const float reach = vehicle.wheelTrack * 0.5f + 4.5f;
  float best = -1.0f, side = reverseSteer_ > 0.0f ? -1.0f : 1.0f;  // default: the side the nose swung to
  for (float s : {side, -side}) {
    glm::vec3 dir = glm::normalize(f + right * s);
    float free = FreeDistance(vehicle, dir, 12.0f) + FreeDistance(vehicle, glm::normalize(f * 0.3f + right * s), 12.0f);
    if (free > best + 0.5f) {
      best = free;
      side = s;
    }
  }
  return blockedAt_ + f * 4.0f + right * (side * reach);
}

void AutoDriver::Drive(fr::VehicleController& vehicle, const glm::vec3& goal, bool stop, float arrive, PlayerPad& pad,
                       double dt) {
  watch_.Configure(tuning.stuckSeconds, tuning.stuckGain);
  const fr::Transform& t = vehicle.transform();
  const glm::vec3 position = t.position();
  const glm::vec3 forward = FlatDirection(t.forward());
  overturned_ = t.up().y < 0.35f;
  const float kmh = vehicle.speed();

  if (!hasGoal_ || FlatDistance(goal, plannedGoal_) > 1.0f) {
    Reset();
    hasGoal_ = true;
    plannedGoal_ = goal;
    sincePlan_ = 1e9;
  }
  sincePlan_ += dt;
  if (mode_ == Mode::Forward &&
      (route_.empty() || sincePlan_ >= tuning.replanSeconds || route_.OffRoute(position) > 5.0f)) {
    route_.Plan(world_, position, goal);
    route_.Widen(world_, vehicle.wheelTrack * 0.5f + 0.8f);
    sincePlan_ = 0.0;
  }
  route_.Track(position);
  remaining_ = route_.Remaining(position);

  fr::RigidBody* body = vehicle.rigidbody();
  if (body && body->isKinematic()) {
    Controls(pad, 0.0f, 0.0f, 0.0f, false);
    activity_ = "waiting for the vehicle to be released";
    watch_.Reset();
    return;
  }
  if (overturned_) {
    Controls(pad, 0.0f, 0.0f, 0.0f, false);
    activity_ = "overturned";
    return;
  }

  if (stop && remaining_ <= arrive) {
    arrived_ = std::fabs(kmh) < 3.0f;
    Halt(vehicle, pad);
    activity_ = arrived_ ? "standing at the goal" : "braking at the goal";
    mode_ = Mode::Forward;
    watch_.Reset();
    return;
  }
  arrived_ = false;

  const float wheelBase = std::max(vehicle.wheelBase, 0.5f);
  const glm::vec3 rear = position - forward * (wheelBase * 0.5f);
  const float speed = std::fabs(kmh) / 3.6f;
  const float lookahead = std::clamp(3.5f + 0.55f * speed, 4.0f, 14.0f);
  glm::vec3 aim = route_.Ahead(lookahead);

  if (mode_ == Mode::Reverse) {
    reverseTime_ += dt;
    const float backed = FlatDistance(position, reverseStart_);
    bool done = backed >= tuning.reverseDistance || reverseTime_ >= tuning.reverseSeconds;
    // Backing into something as well: this is as far as it goes.
    if (reverseTime_ > 1.5 && std::fabs(kmh) < 0.5f) done = true;
    const float routeYaw = SignedYaw(forward, aim - rear);
    if (turningBack_) {
      // A turn goes on for longer, until the nose points along the route or the rear is blocked.
      done = std::fabs(routeYaw) < 35.0f || backed >= 10.0f || reverseTime_ >= 6.0 ||
             BumperClearance(vehicle, forward, -1.0f, 3.0f) < 0.8f || (reverseTime_ > 1.5 && std::fabs(kmh) < 0.5f);
    }
    if (!done) {
      Controls(pad, 0.0f, 1.0f, reverseSteer_, false);
      activity_ = turningBack_ ? "turning round" : "backing off an obstacle";
      return;
    }
    if (turningBack_) {
      mode_ = Mode::Forward;
      turningBack_ = false;
      watch_.Reset();
    }
  }
  if (mode_ == Mode::Reverse) {
    mode_ = Mode::Detour;
    detour_ = DetourPoint(vehicle);
    detourTime_ = 0.0;
    watch_.Reset();
  }
  if (mode_ == Mode::Detour) {
    detourTime_ += dt;
    if (FlatDistance(position, detour_) < 3.0f || detourTime_ > 6.0 || remaining_ < 6.0f) {
      mode_ = Mode::Forward;
      watch_.Reset();
      sincePlan_ = 1e9;
    } else {
      aim = detour_;
    }
  }
  const float alpha = SignedYaw(forward, aim - rear);
  // Turning round: when there is no room ahead for the turn, back up on the other lock first.
  // A route right behind a slow vehicle is taken backwards first, the shorter way round.
  const bool behind = std::fabs(alpha) > 120.0f && std::fabs(kmh) < 10.0f &&
                      BumperClearance(vehicle, forward, -1.0f, 4.0f) > 3.0f;
  if (mode_ == Mode::Forward && std::fabs(alpha) > 75.0f &&
      (behind || BumperClearance(vehicle, forward, 1.0f, 8.0f) < 2.5f + speed * 0.6f)) {
    StartTurnBack(position, alpha);
    Controls(pad, 0.0f, 1.0f, reverseSteer_, false);
    activity_ = "turning round";
    return;
  }

  // Pure pursuit: the wheel angle that puts the rear axle on a circle through the aim point.
  const float aimDistance = std::max(FlatDistance(aim, rear), 1.0f);
  const float wheelAngle = glm::degrees(std::atan(2.0f * wheelBase * std::sin(glm::radians(alpha)) / aimDistance));
  const float top = std::max(vehicle.maxSpeed, 1.0f);
  const float range = Lerp(vehicle.maxSteerAngle, vehicle.highSpeedSteerAngle, std::fabs(kmh) / top);
  float steer = range > 0.1f ? wheelAngle / range : 0.0f;
  if (std::fabs(alpha) > 60.0f) steer = alpha > 0.0f ? 1.0f : -1.0f;
  // Keep the vehicle's width off what the route passes close to (not in the last metres of a
  // stop, where the goal itself may stand next to a wall).
  const glm::vec2 whiskers = Whiskers(vehicle, forward, speed);
  if (!(stop && remaining_ < 10.0f)) steer += std::clamp(whiskers.x * 1.2f, -0.7f, 0.7f);

  // Speed: slower for the turn at hand and the one coming, and for the stop at the goal.
  const glm::vec3 farAim = mode_ == Mode::Detour ? aim : route_.Ahead(lookahead + 14.0f);
  const float farAlpha = SignedYaw(forward, farAim - rear);
  float wanted = tuning.cruiseKmh;
  wanted = std::min(wanted, Lerp(tuning.cruiseKmh, tuning.cornerKmh, std::fabs(alpha) / 45.0f));
  if (std::fabs(alpha) > 90.0f) wanted = std::min(wanted, tuning.cornerKmh * 0.6f);
  wanted = std::min(wanted, Lerp(tuning.cruiseKmh, tuning.cornerKmh * 1.5f, std::fabs(farAlpha) / 70.0f));
  if (mode_ == Mode::Detour) wanted = std::min(wanted, tuning.cornerKmh);
  wanted = std::min(wanted, Lerp(tuning.cruiseKmh, tuning.cornerKmh, whiskers.y * 1.5f));
  // Slow enough at the goal to stop there, or to take a turn of the road just after it.
  const float atGoalKmh = stop ? 3.0f : tuning.throughKmh;
  // (through a goal: already down to that speed some metres short of it, braking takes a moment).
  const float toGoal = std::max(0.0f, remaining_ - (stop ? arrive * 0.5f : 10.0f));
  wanted = std::min(wanted, 3.6f * std::sqrt(2.0f * tuning.brakingDecel * toGoal) + atGoalKmh);
  wanted = std::min(wanted, top);

  float gas = 0.0f, brake = 0.0f;
  const float error = wanted - kmh;
  if (kmh < -1.0f) {
    gas = 1.0f;  // still rolling back after a manoeuvre: the gas trigger brakes first
  } else if (error > 0.0f) {
    gas = std::clamp(0.15f + error / 10.0f, 0.0f, 1.0f);
  } else if (error < -4.0f) {
    brake = std::clamp(-error / 12.0f, 0.2f, 1.0f);
  }
  Controls(pad, gas, brake, steer, false);
  activity_ = mode_ == Mode::Detour ? "steering round an obstacle" : "driving";

  const float progressMeasure = mode_ == Mode::Detour ? FlatDistance(position, detour_) : remaining_;
  // Turning round towards the route first makes the distance grow for a while; that is not stuck.
  // Once the turn is done, progress counts from where it ended.
  const bool turningRound = std::fabs(alpha) > 45.0f && std::fabs(kmh) > 3.0f;
  if (wasTurning_ && !turningRound) watch_.Reset();
  wasTurning_ = turningRound;
  if (watch_.Update(progressMeasure, turningRound ? dt * 0.25 : dt)) {
    StartReverse(position, forward, alpha);
    activity_ = "backing off an obstacle";
  }
}

}  // namespace game
