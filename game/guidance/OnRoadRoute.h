#pragma once
// OnRoadRoute: the on-road route that the level's vehicle spawn point draws from itself to the
// mission's navigation target, shown in the first career levels and hidden once the truck parks.
namespace game {

class OnRoadRoute {
 public:
  virtual ~OnRoadRoute() = default;

  // Draws the route from the spawn point to GameManager::NavigationTarget.
  virtual void ShowNavigation() = 0;
  // Removes the route.
  virtual void HideNavigation() = 0;
};

}  // namespace game
