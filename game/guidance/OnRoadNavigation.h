#pragma once
// OnRoadNavigation: the one-shot on-road line of a vehicle spawn point. ShowNavigation draws the
// navigation-mesh path from the line's position to GameManager::NavigationTarget once (it does
// not follow the player); HideNavigation takes the line's object away.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/guidance/OnRoadRoute.h"

namespace fr {
class LineRenderer;
}

namespace game {

class OnRoadNavigation : public fr::Component, public OnRoadRoute {
 public:
  // --- designer fields ---
  fr::Ref<fr::LineRenderer> lineR;  // the on-road line
  float heightOffset = 0.0f;        // lifts the points off the mesh (m)

  // --- run-time state ---
  fr::Ref<fr::GameObject> target;  // set from GameManager::NavigationTarget by ShowNavigation
  std::vector<glm::vec3> n_path;   // corners of the path drawn
  int line_renderer_length = 0;    // points drawn

  // Shows the line's object and draws every corner of the path to the navigation target; no
  // target or no path draws zero points. Without a line it logs an error and does nothing.
  void ShowNavigation() override;
  // Deactivates the line's object.
  void HideNavigation() override;
};

}  // namespace game
