#pragma once
// RoboModeParkingPoint: a robot-mode parking point. The first entry of an object tagged "Player"
// (or, at a robot-to-vehicle point, of the robot tagged "Player Robo") stops it and fills the fire
// health bar; 2 s of game time later the object is parked kinematic on ParkSpot, the point records
// its action in RoboModeManager, offers the form change or hands the tool over, removes its
// minimap marker and deactivates. It works once; a deactivation during the 2 s keeps the time left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/ResumableWait.h"
#include "engine/minimap/MapItem.h"
#include "game/missions/robo/RoboActions.h"
#include "game/missions/robo/RobotParkingPoint.h"

namespace game {

class RoboModeParkingPoint : public fr::Component, public RobotParkingPoint {
 public:
  // Seconds of game time between the entry and the action.
  static constexpr double ActionDelay = 2.0;
  // The most recently started point; cleared when it is destroyed while it is still this one.
  static inline fr::Ref<RoboModeParkingPoint> Instance;

  // Where the parked vehicle or robot is placed and held.
  fr::Ref<fr::GameObject> ParkSpot;
  // Where the drone is placed (EnableDrone).
  fr::Ref<fr::GameObject> DroneSpot;
  // What this point does.
  RoboActions ActionToPerform = RoboActions::SwitchTruckToRobo;
  // Where the new robot is placed (vehicle-to-robot), or where the vehicle is placed to shoot.
  fr::Ref<fr::GameObject> FireFighterPosition;
  // The point's minimap marker, removed when the point is used; when empty, the one on the point.
  fr::Ref<fr::MapItem> MapIndicator;
  // Set at entry: the object that parked.
  fr::Ref<fr::GameObject> Vehicle;

  // Registers as Instance.
  void OnStart() override;
  // Clears Instance when it is still this point.
  void OnDestroy() override;
  // Goes on with a wait that a deactivation interrupted.
  void OnEnable() override;
  // Keeps the time left of a running wait.
  void OnDisable() override;
  // The first accepted entry: remembers and stops the object, fills the fire bar, starts the wait.
  void OnTriggerEnter(fr::Collider& other) override;
  // Parks the object, performs ActionToPerform, removes the marker and deactivates the point.
  void PerformAction();

 private:
  // The action table.
  void Act();

  bool entered_ = false;   // the point took its one entry
  ResumableWait wait_;     // the 2 s between the entry and the action
};

}  // namespace game
