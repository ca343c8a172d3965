#pragma once
// AutoWalker: walks an on-foot character to a goal the way a player does: the gamepad's move stick
// (through PlayerPad) in the frame of the character's look direction, and the look turned towards
// the way ahead as a mouse would turn it (FreeLookCamera::AddLookInput, at most a player's turn
// rate). It follows the navigation mesh route, sprints on long stretches and, when the route left
// has not shrunk for a while, side-steps before it goes on.
#include <string>

#include <glm/glm.hpp>

#include "game/automation/PathFollower.h"
#include "game/automation/ProgressWatch.h"

namespace fr {
class FirstPersonController;
class FreeLookCamera;
class World;
}  // namespace fr

namespace game {

class PlayerPad;

class AutoWalker {
 public:
  // Degrees per second the look turns at most.
  static constexpr float kTurnRate = 240.0f;

  explicit AutoWalker(fr::World& world) : world_(world) {}

  // One frame of walking towards `goal`; it stops once within `arrive` metres (route length).
  void Walk(fr::FirstPersonController& walker, const glm::vec3& goal, float arrive, PlayerPad& pad, double dt);
  // One frame of turning the look towards `point` (yaw, and tilt when `tilt`), standing still.
  // True once the look is within `tolerance` degrees of it.
  bool Face(fr::FirstPersonController& walker, const glm::vec3& point, bool tilt, float tolerance, double dt);
  // Steps towards (positive) or away from (negative) the look direction this frame.
  void Step(fr::FirstPersonController& walker, float amount, PlayerPad& pad);
  // Steps to the right (positive) or the left (negative) of the look direction this frame.
  void Strafe(fr::FirstPersonController& walker, float amount, PlayerPad& pad);
  // Forgets the route and the progress.
  void Reset();

  bool arrived() const { return arrived_; }
  float remaining() const { return remaining_; }
  int sidesteps() const { return sidesteps_; }
  const std::string& activity() const { return activity_; }

  // The look camera the walker's "forward" follows, or nullptr.
  static fr::FreeLookCamera* LookOf(fr::FirstPersonController& walker);

 private:
  void Move(fr::FirstPersonController& walker, const glm::vec3& direction, float amount, bool sprint, PlayerPad& pad);
  void TurnLook(fr::FirstPersonController& walker, float yawDegrees, double dt);

  fr::World& world_;
  PathFollower route_;
  ProgressWatch watch_{2.5, 0.5f};
  glm::vec3 plannedGoal_{0.0f};
  bool hasGoal_ = false;
  double sincePlan_ = 0.0;
  double sidestepTime_ = 0.0;
  float sidestepSide_ = 1.0f;
  float remaining_ = 0.0f;
  int sidesteps_ = 0;
  bool arrived_ = false;
  std::string activity_ = "idle";
};

}  // namespace game
