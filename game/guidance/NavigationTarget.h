#pragma once
// NavigationTarget: marks the objective of a level. Its object becomes the running mission's
// navigation target (GameManager::NavigationTarget or RoboModeManager::NavigationTarget) as soon as it is first active, so a route
// shown in the same frame the level opens already leads to it.
#include "engine/core/Component.h"

namespace game {

class NavigationTarget : public fr::Component {
 public:
  // Registers this object with the mission controller whose Instance exists (fire or robot);
  // otherwise does nothing.
  void Register();

  void OnCreate() override { Register(); }
  void OnStart() override { Register(); }
};

}  // namespace game
