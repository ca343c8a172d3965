#pragma once
// PickupScript: a tool pickup (extinguisher or axe) for the on-foot fire fighter. When an object
// tagged "Player" enters it, it shows the tool's control button through the fire mission
// controller and removes itself: at once in the third-person view, 0.6 s of game time later in
// the first-person view. Without the fire mission controller it does nothing and stays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/minimap/MapItem.h"
#include "game/world/CameraModes.h"

namespace game {

class PickupScript : public fr::Component {
 public:
  // Seconds of game time between a first-person pickup and its deactivation.
  static constexpr double FpsDeactivationDelay = 0.6;

  // ---- Designer-set fields ----

  // The view the fire fighter is in when the pickup is used.
  CameraModes CameraMode = CameraModes::FPS;
  // This pickup gives the extinguisher.
  bool ShowSprayButton = false;
  // This pickup gives the axe.
  bool ShowAxeButton = false;
  // The pickup's marker on the minimap; optional.
  fr::Ref<fr::MapItem> MapIndicator;

  // Hands over the tool when a "Player" object enters.
  void OnTriggerEnter(fr::Collider& other) override;
  // Deactivates the pickup's object.
  void DisablePickup();
};

}  // namespace game
