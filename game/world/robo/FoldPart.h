#pragma once
// FoldPart: one moving piece of a transformation model, with its place in the vehicle form and in
// the robot form (local position, Euler rotation in degrees, scale). Pose(progress) puts the piece
// where it is at that share of the way from the vehicle to the robot: it waits until `from`,
// moves with an ease in and out until `to`, and on the way swings by `swing` degrees and lifts by
// `lift` (both strongest half-way and gone at either end), so panels arc instead of sliding.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class FoldPart : public fr::Component {
 public:
  // ---- Designer-set fields ----

  glm::vec3 vehiclePosition{0.0f};
  glm::vec3 vehicleRotation{0.0f};
  glm::vec3 vehicleScale{1.0f};
  glm::vec3 robotPosition{0.0f};
  glm::vec3 robotRotation{0.0f};
  glm::vec3 robotScale{1.0f};
  // The window of the whole transformation (0..1) in which this piece moves.
  float from = 0.0f;
  float to = 1.0f;
  // Extra rotation (degrees) and offset reached half-way through the piece's window.
  glm::vec3 swing{0.0f};
  glm::vec3 lift{0.0f};

  // The piece's own eased share (0..1) at a share of the whole transformation; a window that is
  // empty or reversed jumps at `from`.
  float Share(float progress) const;
  // Sets the piece's local position, rotation and scale for that share (0 vehicle, 1 robot).
  void Pose(float progress);
};

}  // namespace game
