/*
 * Turns one trigger entry into a delayed form change or tool hand-over. OnTriggerEnter picks the
 * object and starts the wait, whose callback PerformAction parks it, publishes the action in
 * RoboModeManager's static state and calls Act. Act shows a transform button or calls the manager
 * directly. TranformerRobos::ChangeController reads the published action later, so it has to be
 * written before the button appears.
 */
#include "game/missions/robo/RoboModeParkingPoint.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/core/Constants.h"
#include "game/missions/robo/RoboModeManager.h"
#include "game/missions/robo/TranformerRobos.h"

namespace game {

namespace {

constexpr const char* kNoManager = "RoboModeManager Not Initialized";

// Decides whether the robot itself may use a point. At an EnableDrone point, for example, this is
// false and an object with the robot's tag is ignored.
bool IsRoboToVehicle(RoboActions action) {
  return action == RoboActions::SwitchRoboToRCTruck || action == RoboActions::SwitchRoboToFireTruck ||
         action == RoboActions::SwitchRoboToSportsCar;
}

}  // namespace

void RoboModeParkingPoint::OnStart() { Instance = this; }

void RoboModeParkingPoint::OnDestroy() {
  // Another point may have registered since, and its entry must survive.
  if (Instance.Get() == this) Instance.Reset();
}

void RoboModeParkingPoint::OnEnable() { wait_.Resume(*this); }

void RoboModeParkingPoint::OnDisable() { wait_.Suspend(*this); }

void RoboModeParkingPoint::OnTriggerEnter(fr::Collider& other) {
  if (entered_) return;
  // The robot, tagged for the enemies, is what enters the points where it folds into a vehicle.
  const bool accepted = other.CompareTag(Constants::PlayerTag) ||
                        (IsRoboToVehicle(ActionToPerform) && other.CompareTag(Constants::RoboTag));
  if (!accepted) return;
  // Set before the wait starts, so a second collider of the same vehicle cannot restart the delay
  // or replace Vehicle.
  entered_ = true;
  fr::RigidBody* body = other.attachedRigidbody();
  // The touching collider may belong to a child part; the body's owner is the object to move as a
  // whole.
  Vehicle = body ? &body->gameObject() : &other.gameObject();
  if (body) body->SetVelocity(glm::vec3(0.0f));
  if (RoboModeManager* manager = RoboModeManager::Instance.Get()) {
    if (manager->FireHealthBar) manager->FireHealthBar->SetFillAmount(1.0f);
  } else {
    fr::Log::Error(kNoManager);
  }
  wait_.Start(*this, ActionDelay, [this] { PerformAction(); });
}

void RoboModeParkingPoint::PerformAction() {
  // With no object to park, the action below is still performed.
  if (fr::GameObject* parked = Vehicle.Get()) {
    if (fr::GameObject* spot = ParkSpot.Get()) {
      parked->transform().SetPosition(spot->transform().position());
      parked->transform().SetRotation(spot->transform().rotation());
    }
    RoboModeManager::SetKinematic(parked, true);
  }
  RoboModeManager::CurrentTransformAction = ActionToPerform;
  RoboModeManager::TransformerPoint = &gameObject();
  Act();
  fr::MapItem* marker = MapIndicator.Get();
  if (!marker) marker = gameObject().GetComponent<fr::MapItem>();
  if (marker) marker->Remove();
  gameObject().SetActive(false);
}

void RoboModeParkingPoint::Act() {
  RoboModeManager* manager = RoboModeManager::Instance.Get();
  if (!manager) {
    fr::Log::Error(kNoManager);
    return;
  }
  using M = RoboModeManager;
  switch (ActionToPerform) {
    case RoboActions::SwitchTruckToRobo:
    case RoboActions::SwitchRCTruckToRobo:
    case RoboActions::SwitchSportsCarToRobo:
      M::SetActive(manager->TransformToRoboButton, true);
      // Robot-to-vehicle cases leave this alone, so a later switch to the RC truck uses the place
      // stored here.
      TranformerRobos::TransformedPoint = FireFighterPosition;
      M::SetActive(manager->RCCCanvas, false);
      break;
    case RoboActions::SwitchRoboToRCTruck:
      M::SetActive(manager->TransformToRCTruckButton, true);
      M::SetActive(manager->FireFighterCanvas, false);
      break;
    case RoboActions::SwitchRoboToFireTruck:
      M::SetActive(manager->TransformToFireTruckButton, true);
      M::SetActive(manager->FireFighterCanvas, false);
      break;
    case RoboActions::SwitchRoboToSportsCar:
      M::SetActive(manager->TransformToSportsCarButton, true);
      M::SetActive(manager->FireFighterCanvas, false);
      break;
    case RoboActions::EnableDrone:
      manager->EnableDrone(DroneSpot);
      break;
    case RoboActions::EnableCarShooting:
      manager->HandleCarShooting(true, FireFighterPosition);
      manager->HandleHealthPanel(true);
      if (fr::GameObject* vehicle = Vehicle.Get()) {
        // The robot's tag makes the car the target that AddForce projectiles seek and damage. It
        // was parked kinematic just before, so it must be released to drive.
        vehicle->tag = Constants::RoboTag;
        M::SetKinematic(vehicle, false);
      }
      break;
    default:
      break;  // an unknown action only parks the object
  }
}

}  // namespace game
