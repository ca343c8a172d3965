#pragma once
// ParkingPoint: where the truck stops and a crew role is handed over. The first "Player" entry
// stops the vehicle and fills the fire health bar; 2 s of game time later the vehicle is parked
// kinematic at ParkSpot, the role named by ActionToPerform is handed over through the fire
// mission controller, and the point cleans up after itself and deactivates. Later entries (and
// leaving the trigger before the 2 s are over) change nothing: the point hands over exactly once.
// While the point is inactive (the level paused) the 2 s wait stands still and goes on when the
// point is activated again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/ResumableWait.h"
#include "engine/minimap/MapItem.h"
#include "engine/minimap/MapMarker.h"
#include "game/missions/fire/Actions.h"

namespace game {

class ParkingPoint : public fr::Component {
 public:
  // Seconds of game time between the entry and the hand-over.
  static constexpr double HandOverDelay = 2.0;

  // The point of the current level; set in its first frame, cleared when it is destroyed while it
  // is still this one.
  static inline fr::Ref<ParkingPoint> Instance;

  // Role handed over here.
  Actions ActionToPerform = Actions::FireFighter;
  // Where the vehicle is put when it parks.
  fr::Ref<fr::GameObject> ParkSpot;
  // Start point of the handed-over role (for DisableAmbulanceControls the truck's return spot).
  fr::Ref<fr::GameObject> FireFighterPosition;
  // Where the extinguisher pickup is placed (FireFighter only).
  fr::Ref<fr::GameObject> PickupExtinguisherPosition;
  // Ladder view point (TruckControls only).
  fr::Ref<fr::GameObject> LadderViewPoint;
  // Turntable yaw preset in degrees (TruckControls only, once the ladder tutorial has begun).
  float CameraAngle = 0.0f;
  // Final destination activated when the ambulance is left (DisableAmbulanceControls only).
  fr::Ref<fr::GameObject> FinalDestination;
  // The point's minimap icon; when empty, the minimap item on the point itself.
  fr::Ref<fr::MapItem> MapIndicator;
  // Marker of the point, destroyed when the point is used.
  fr::Ref<fr::MapMarker> MapMarker;
  // Set at the first "Player" entry; later entries are ignored.
  bool isCollided = false;
  // Set at entry: the vehicle that parked.
  fr::Ref<fr::GameObject> Vehicle;

  // Registers as Instance.
  void OnStart() override;
  // Clears Instance when it is still this point.
  void OnDestroy() override;
  // Goes on with a hand-over wait that a deactivation interrupted.
  void OnEnable() override;
  // Keeps the time left of a running hand-over wait.
  void OnDisable() override;
  // The first "Player" entry: remembers and stops the vehicle, fills the fire health bar and
  // starts the 2 s wait.
  void OnTriggerEnter(fr::Collider& other) override;

  // Parks the vehicle, hands over ActionToPerform, removes the point's minimap icon, hides the
  // direction arrow and the on-road route, destroys MapMarker and deactivates the point.
  void HandOver();

 private:
  // The hand-over table.
  void PerformAction();
  // TruckControls after the ladder tutorial began: turntable turned to CameraAngle.
  void TurnLadderTowardsFire();
  // Minimap icon, arrow, on-road route and marker away; the point deactivates.
  void CleanUp();

  ResumableWait wait_;        // the 2 s between the entry and the hand-over
};

}  // namespace game
