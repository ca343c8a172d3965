#pragma once
// CutScneneFighters: the crew epilogue of a camera intro. When its object first becomes active it
// rings the bell; Duration seconds of game time later it ends the intro through the fire mission
// controller's skip and deactivates its own object.
#include "engine/core/Component.h"

namespace game {

class CutScneneFighters : public fr::Component {
 public:
  // Seconds the epilogue lasts.
  float Duration = 2.0f;

  // Rings the bell and schedules DisableCutScene after Duration.
  void OnStart() override;
  // Ends the intro (only while it still plays) and hides this object.
  void DisableCutScene();
};

}  // namespace game
