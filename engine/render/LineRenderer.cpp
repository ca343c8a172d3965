/*
 * Stores a line's points exactly as given and converts them only on reading: WorldPositions maps
 * them through the object's transform unless useWorldSpace marks them as world positions already.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace fr {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count > 0 ? count : 0)); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  // The bound is the current count, so a point must exist before it can be set: with 3 points,
  // index 3 is refused rather than appended.
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on " + gameObject().name + ": position index " + std::to_string(index) +
               " is out of bounds (" + std::to_string(positionCount()) + " positions)");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on " + gameObject().name + ": position index " + std::to_string(index) +
               " is out of bounds (" + std::to_string(positionCount()) + " positions)");
    return glm::vec3(0.0f);
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  // Flipping useWorldSpace converts nothing; the same stored numbers are then read in the other
  // space.
  if (useWorldSpace) return positions_;
  std::vector<glm::vec3> out;
  out.reserve(positions_.size());
  for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace fr
