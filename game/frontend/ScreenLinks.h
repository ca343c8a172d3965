#pragma once
// The buttons of a simple screen that only leads elsewhere: to a scene through "Loading", to a
// scene directly, or into a career level. Stands in for the garage and level-selection
// controllers on their first, minimal screens.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ScreenLinks : public fr::Component {
 public:
  // Button sound, Constants::SceneToLoad = Name, then "Loading".
  void OpenScene(const std::string& Name);
  // Button sound, the scene directly.
  void LoadDirectly(const std::string& Name);
  // Button sound, career (mode 1) level `Level` (1-based) through "Loading"; levels outside
  // 1..Constants::TotalLevels log an error and change nothing.
  void PlayCareerLevel(int Level);
};

}  // namespace game
