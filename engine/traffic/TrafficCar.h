#pragma once
// A traffic car that drives along waypoints. Each fixed step (driven by TrafficSystem) it speeds
// up towards maxSpeed, brakes to stop before a stop line whose light is not green and to keep
// followDistance behind the car ahead, and halts at the end of the road. Motion depends only on
// game time and the scene, never on the frame rate.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class TrafficSystem;
class TrafficWaypoint;

class TrafficCar : public Component {
 public:
  // Designer fields.
  Ref<TrafficWaypoint> target;  // the waypoint it drives to; the designer sets the first one
  float maxSpeed = 10.0f;       // m/s
  float acceleration = 3.0f;    // m/s²
  float braking = 6.0f;         // m/s², planned deceleration (harder only when cut off)
  float stopDistance = 2.0f;    // stops this far before a stop line
  float followDistance = 7.0f;  // centre-to-centre gap kept to the car ahead
  float lookAhead = 25.0f;      // cars farther ahead are ignored
  float laneWidth = 3.0f;       // cars within half of this to either side count as ahead
  float turnSpeed = 180.0f;     // degrees/s the body turns towards its driving direction; 0: at once
  uint32_t routeSeed = 0;       // seed of its branch picks; 0: derived from its creation order

  float speed() const { return speed_; }
  // True while it holds (or brakes) for a stop line.
  bool waitingAtLight() const { return holding_; }
  // True while the car ahead keeps it below the speed it would drive otherwise.
  bool blocked() const { return blocked_; }
  int waypointsPassed() const { return passed_; }

  // Joins the world's TrafficSystem while enabled; OnStart faces it towards its target.
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  friend class TrafficSystem;
  uint32_t NextPick();
  float speed_ = 0.0f;
  bool holding_ = false;    // decided to stop for the current stop line
  bool committed_ = false;  // decided to drive through the current stop line
  bool blocked_ = false;
  bool ready_ = false;      // OnStart ran
  uint32_t rng_ = 0;
  int passed_ = 0;
};

}  // namespace fr
