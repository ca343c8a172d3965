/*
 * Hands its own object to GameManager at start as the place for the vehicle, and draws a route on
 * request. ShowNavigation asks the navigation mesh for a path, keeps the corners in n_path and
 * gives the line a raised copy; HideNavigation switches the line's object off and leaves the
 * stored route alone.
 */
#include "game/frontend/CharacterSpawn.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/missions/fire/GameManager.h"

namespace game {

void CharacterSpawn::OnStart() {
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) {
    fr::Log::Error("GameManager Not Initialized");
  } else if (UseSportsCar) {
    manager->SpawnSportsCar(&gameObject());
  } else {
    manager->SpawnCharacter(&gameObject());
  }
  Instance = this;
}

void CharacterSpawn::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void CharacterSpawn::ShowNavigation() {
  fr::LineRenderer* line = lineR.Get();
  if (!line) {
    fr::Log::Error("CharacterSpawn lineR Not Assigned!!!");
    return;
  }
  target = GameManager::NavigationTarget;
  line_renderer_length = 0;
  // Emptied before the search, so a missing target leaves no corners of an earlier route to draw.
  n_path.clear();
  if (!target) {
    fr::Log::Error("CharacterSpawn: no navigation target for the on-road line!!!");
  } else if (!fr::NavMeshSystem::Of(world()).FindPath(line->transform().position(), target->transform().position(),
                                                       n_path)) {
    fr::Log::Error("CharacterSpawn: no navigation path to " + target->name + "!!!");
  }
  line_renderer_length = static_cast<int>(n_path.size());
  // The copy is lifted while n_path keeps the unraised corners: with heightOffset 0.5, a corner at
  // y 2 is drawn at 2.5.
  std::vector<glm::vec3> points = n_path;
  for (glm::vec3& p : points) p.y += heightOffset;
  line->SetPositions(std::move(points));
  line->gameObject().SetActive(line_renderer_length > 0);
}

void CharacterSpawn::HideNavigation() {
  if (fr::LineRenderer* line = lineR.Get()) line->gameObject().SetActive(false);
}

}  // namespace game
