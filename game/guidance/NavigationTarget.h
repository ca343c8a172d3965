#pragma once
// NavigationTarget: marks the objective of a level. Its object becomes the running mission's
// navigation target (GameManager::NavigationTarget) as soon as it is first active, so a route
// shown in the same frame the level opens already leads to it.
#include "engine/core/Component.h"

namespace game {

class NavigationTarget : public fr::Component {
 public:
  // Registers this object with the fire mission controller when its Instance exists; otherwise
  // does nothing (no robot mission controller exists in this build).
  void Register();

  void OnCreate() override { Register(); }
  void OnStart() override { Register(); }
};

}  // namespace game
