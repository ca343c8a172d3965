/*
 * Draws a route once per ShowNavigation call, from the line's own position to the objective
 * GameManager holds at that moment. HideNavigation switches the line's object off and leaves its
 * points and n_path as they were.
 */
#include "game/guidance/OnRoadNavigation.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/missions/fire/GameManager.h"

namespace game {

void OnRoadNavigation::ShowNavigation() {
  fr::LineRenderer* line = lineR.Get();
  if (!line) {
    fr::Log::Error("OnRoadNavigation " + gameObject().name + " has no line renderer (lineR)");
    return;
  }
  line->gameObject().SetActive(true);
  target = GameManager::NavigationTarget;
  // Emptied first, so that without a goal the code below sets zero points instead of the previous
  // route.
  n_path.clear();
  if (fr::GameObject* goal = target.Get())
    fr::NavMeshSystem::Of(world()).FindPath(line->transform().position(), goal->transform().position(), n_path);
  line_renderer_length = static_cast<int>(n_path.size());
  // The lift goes on a copy, so n_path keeps the corners as the mesh search gave them.
  std::vector<glm::vec3> points = n_path;
  for (glm::vec3& p : points) p.y += heightOffset;
  line->SetPositions(std::move(points));
}

void OnRoadNavigation::HideNavigation() {
  if (fr::LineRenderer* line = lineR.Get()) line->gameObject().SetActive(false);
}

}  // namespace game
