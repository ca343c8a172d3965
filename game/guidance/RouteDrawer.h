#pragma once
// RouteDrawer: a component that draws the navigation-mesh path from its object to a target as a
// line (the fire fighter's, the remote truck's and the ambulance's routes).
namespace fr {
class GameObject;
}

namespace game {

class RouteDrawer {
 public:
  virtual ~RouteDrawer() = default;

  // Makes `target` what the route leads to (nullptr: no target).
  virtual void SetTarget(fr::GameObject* target) = 0;
};

}  // namespace game
