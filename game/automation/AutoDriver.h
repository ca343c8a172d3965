#pragma once
// AutoDriver: drives a vehicle to a goal the way a player does, with the gamepad's gas and brake
// triggers, its steering stick and the handbrake key (through PlayerPad). It follows the
// navigation mesh route with pure pursuit from the rear axle, slows down for turns and, when asked
// to stop, brakes so that it stands still at the goal. When the route left has not shrunk for
// a while (a wall, another car, a kerb) it backs off with the wheels turned so that the nose swings
// towards the route, then steers round the blocked spot on the side a look ahead (physics rays from
// the vehicle) shows free, and drives on along the route. Rays from the front corners keep the
// vehicle's width off walls and corners the route passes close to. A route that lies behind the vehicle is
// taken with a three-point turn when the look ahead shows no room to turn forwards.
#include <string>

#include <glm/glm.hpp>

#include "game/automation/PathFollower.h"
#include "game/automation/ProgressWatch.h"

namespace fr {
class VehicleController;
class World;
}  // namespace fr

namespace game {

class PlayerPad;

class AutoDriver {
 public:
  struct Tuning {
    float cruiseKmh = 45.0f;      // speed on open road
    float cornerKmh = 14.0f;      // speed through sharp turns
    float throughKmh = 20.0f;     // speed at a goal it drives through (the road may turn there)
    float brakingDecel = 2.5f;    // m/s² planned when stopping at a goal
    double stuckSeconds = 3.0;    // no progress for this long starts a manoeuvre
    float stuckGain = 1.0f;       // metres that count as progress
    double reverseSeconds = 2.5;  // longest reverse of a manoeuvre
    float reverseDistance = 6.0f; // a manoeuvre ends after backing this far
    double replanSeconds = 2.0;   // the route is planned again this often
  };

  explicit AutoDriver(fr::World& world) : world_(world) {}

  Tuning tuning;

  // One frame of driving towards `goal`. With `stop` the vehicle slows down to stand within
  // `arrive` metres (route length) of the goal; otherwise it keeps its speed through the goal.
  void Drive(fr::VehicleController& vehicle, const glm::vec3& goal, bool stop, float arrive, PlayerPad& pad,
             double dt);
  // One frame of braking to a stand and holding still (handbrake once stopped).
  void Halt(fr::VehicleController& vehicle, PlayerPad& pad);
  // Forgets the route, the progress and any manoeuvre.
  void Reset();

  // Within `arrive` of a goal that asked to stop, at walking pace.
  bool arrived() const { return arrived_; }
  // Route length left to the goal after the last frame.
  float remaining() const { return remaining_; }
  // Manoeuvres made since the goal was set.
  int manoeuvres() const { return manoeuvres_; }
  // What it did in the last frame, for reports ("driving", "backing off an obstacle", ...).
  const std::string& activity() const { return activity_; }
  // The vehicle lies on its side or roof (a player could not go on either).
  bool overturned() const { return overturned_; }
  // The route in use.
  const PathFollower& route() const { return route_; }

 private:
  enum class Mode { Forward, Reverse, Detour };
  void Controls(PlayerPad& pad, float gas, float brake, float steer, bool handbrake);
  float Dither(float steer);
  void StartReverse(const glm::vec3& position, const glm::vec3& forward, float alpha);
  // Turning round with no room ahead: back up on the opposite lock until the nose points along
  // the route (a three-point turn).
  void StartTurnBack(const glm::vec3& position, float alpha);
  // A point beside the blocked spot on the freer side, seen from the vehicle.
  glm::vec3 DetourPoint(fr::VehicleController& vehicle) const;
  // Free distance (up to `range`) along a horizontal ray from the vehicle's centre.
  float FreeDistance(fr::VehicleController& vehicle, const glm::vec3& direction, float range) const;
  // Free distance along a ray from `origin`, ignoring the vehicle's own colliders.
  float FreeDistanceFrom(fr::VehicleController& vehicle, glm::vec3 origin, const glm::vec3& direction,
                         float range) const;
  // The vehicle's footprint from its solid collider (from its wheels when it has none).
  struct Footprint {
    glm::vec3 centre{0.0f};
    float halfWidth = 1.0f;
    float halfLength = 2.0f;
  };
  Footprint FootprintOf(fr::VehicleController& vehicle) const;
  // Free distance from the front (direction +1) or rear (-1) bumper along the vehicle's axis.
  float BumperClearance(fr::VehicleController& vehicle, const glm::vec3& forward, float direction, float range) const;
  // Looks ahead from both front corners: a steering nudge away from what is close on one side
  // (positive: to the right) and how close the nearest thing ahead is (0 free .. 1 touching).
  glm::vec2 Whiskers(fr::VehicleController& vehicle, const glm::vec3& forward, float speed) const;

  fr::World& world_;
  PathFollower route_;
  ProgressWatch watch_{3.0, 1.0f};
  Mode mode_ = Mode::Forward;
  glm::vec3 plannedGoal_{0.0f};
  bool hasGoal_ = false;
  double sincePlan_ = 0.0;
  double reverseTime_ = 0.0;
  glm::vec3 reverseStart_{0.0f};
  float reverseSteer_ = 0.0f;
  bool turningBack_ = false;
  bool wasTurning_ = false;       // the last frame turned round towards the route      // the reverse is part of a three-point turn, not a way out
  glm::vec3 blockedAt_{0.0f};     // where the vehicle stood when it got stuck
  glm::vec3 blockedForward_{0.0f};
  glm::vec3 detour_{0.0f};
  double detourTime_ = 0.0;
  float ditherSum_ = 0.0f;
  float remaining_ = 0.0f;
  int manoeuvres_ = 0;
  bool arrived_ = false;
  bool overturned_ = false;
  std::string activity_ = "idle";
};

}  // namespace game
