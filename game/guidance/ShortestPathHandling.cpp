/*
 * Keeps two drawings of the way to the same target, both through FindPath. Refresh redraws the
 * short live line each frame, while FullScreenMapPath draws the whole path once per call and does
 * not follow later movement by itself.
 */
#include "game/guidance/ShortestPathHandling.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/LineRenderer.h"

namespace game {

bool ShortestPathHandling::FindPath(std::vector<glm::vec3>& corners) const {
  fr::GameObject* goal = target.Get();
  if (!goal) {
    corners.clear();
    return false;
  }
  return fr::NavMeshSystem::Of(world()).FindPath(transform().position(), goal->transform().position(), corners);
}

void ShortestPathHandling::Refresh() {
  if (!target) {
    for (const auto& line : lineR)
      if (line) line->SetPositionCount(0);
    line_renderer_length = 0;
    return;
  }
  // No path keeps the line as it was.
  if (!FindPath(n_path) || n_path.empty()) return;
  // Element 1 is the drawing line, so a list with fewer than two entries draws nothing.
  fr::LineRenderer* line = lineR.size() > 1 ? lineR[1].Get() : nullptr;
  if (!line) return;
  // A path of 14 corners draws its first 10, and one of 4 draws all 4.
  line_renderer_length = std::min(static_cast<int>(n_path.size()), kMaxCorners);
  std::vector<glm::vec3> points(n_path.begin(), n_path.begin() + line_renderer_length);
  for (glm::vec3& p : points) p.y += heightOffset;
  line->SetPositions(std::move(points));
}

void ShortestPathHandling::FullScreenMapPath(bool value) {
  fr::LineRenderer* line = full_screen_line_renderer.Get();
  if (!line) return;
  // A local list, so the map's path leaves the live line's n_path alone.
  std::vector<glm::vec3> corners;
  if (!value || !FindPath(corners)) {
    line->SetPositionCount(0);
    return;
  }
  for (glm::vec3& p : corners) p.y = kFullScreenHeight;
  line->SetPositions(std::move(corners));
}

}  // namespace game
