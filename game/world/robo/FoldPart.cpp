/*
 * Turns one overall progress value into a pose: Share maps it to an eased share of the piece's
 * window, and Pose blends the two forms by that share.
 */
#include "game/world/robo/FoldPart.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace game {

float FoldPart::Share(float progress) const {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // Also keeps a zero-width window away from the division below.
  if (!(to > from)) return p >= from ? 1.0f : 0.0f;
  const float s = std::clamp((p - from) / (to - from), 0.0f, 1.0f);
  // Smoothstep: with from 0.2 and to 0.6, progress 0.3 gives s = 0.25 and a share of about 0.156.
  return s * s * (3.0f - 2.0f * s);
}

void FoldPart::Pose(float progress) {
  const float s = Share(progress);
  const float arc = std::sin(s * 3.14159265f);
  const glm::quat a = fr::Transform::QuatFromEuler(vehicleRotation), b = fr::Transform::QuatFromEuler(robotRotation);
  const glm::quat swingQ = fr::Transform::QuatFromEuler(swing * arc);
  fr::Transform& t = transform();
  t.SetLocalPosition(glm::mix(vehiclePosition, robotPosition, s) + lift * arc);
  t.SetLocalRotation(glm::normalize(glm::slerp(a, b, s) * swingQ));
  t.SetLocalScale(glm::mix(vehicleScale, robotScale, s));
}

}  // namespace game
