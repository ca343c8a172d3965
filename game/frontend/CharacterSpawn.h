#pragma once
// The spawn point of a mission scene: before the first frame the mission controller places the
// chosen vehicle (or the sports car) here, kinematic for the intro; it also draws the one-shot
// on-road route line from here to the level's navigation target.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/guidance/OnRoadRoute.h"

namespace game {

class CharacterSpawn : public fr::Component, public OnRoadRoute {
 public:
  // Set before the first frame; cleared when this spawn point is destroyed.
  static inline fr::Ref<CharacterSpawn> Instance;

  // Places the sports car instead of the chosen truck.
  bool UseSportsCar = false;
  // Corners of the last on-road route.
  std::vector<glm::vec3> n_path;
  // The route's end, taken from GameManager::NavigationTarget when the line is shown.
  fr::Ref<fr::GameObject> target;
  // The on-road line.
  fr::Ref<fr::LineRenderer> lineR;
  // Lifts the line's points off the navigation mesh (m), so a flat ribbon lies on the road.
  float heightOffset = 0.0f;
  // Number of points the line draws.
  int line_renderer_length = 0;

  // GameManager::SpawnSportsCar or SpawnCharacter at this object, then Instance; without a
  // mission controller the error "GameManager Not Initialized" and nothing is placed.
  void OnStart() override;
  // Clears Instance when it is this spawn point.
  void OnDestroy() override;

  // Shows the line along the navigation-mesh path from the line's position to the navigation
  // target, computed once (it does not follow the player); no line, target or path: an error
  // line and the line stays hidden.
  void ShowNavigation() override;
  // Hides the line.
  void HideNavigation() override;
};

}  // namespace game
