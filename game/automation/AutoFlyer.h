#pragma once
// AutoFlyer: flies a drone to a point the way a player does, with the gamepad (through PlayerPad):
// the steering stick turns it towards the point, the forward stick flies it on once it faces the
// point, and the triggers climb or sink to the point's height.
#include <string>

#include <glm/glm.hpp>

namespace fr {
class DroneController;
}

namespace game {

class PlayerPad;

class AutoFlyer {
 public:
  // One frame of flying towards `point`; it hovers once within `arrive` metres (across xz) and
  // half a metre in height.
  void Fly(fr::DroneController& drone, const glm::vec3& point, float arrive, PlayerPad& pad);
  // Flies forwards (positive) or backwards (negative) this frame, and climbs (positive) or sinks.
  void Nudge(float forward, float lift, PlayerPad& pad);

  bool arrived() const { return arrived_; }
  const std::string& activity() const { return activity_; }

 private:
  bool arrived_ = false;
  std::string activity_ = "idle";
};

}  // namespace game
