/*
 * Runs a one-way hand-over: a tagged entry stops the vehicle and starts a wait, and the end of the
 * wait parks the vehicle, gives control to the chosen role and retires the point. isCollided
 * closes the entry for good, while Vehicle carries the parked object from the entry to the later
 * steps. Enabling and disabling the point only resume and suspend the wait.
 */
#include "game/missions/fire/ParkingPoint.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Constants.h"
#include "game/guidance/OnRoadRoute.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/LevelLayoutTypes.h"
#include "game/world/LadderHandling.h"
#include "game/world/TruckAdOns.h"

namespace game {

void ParkingPoint::OnStart() { Instance = this; }

// Another point may have registered since this one started; the comparison keeps its registration
// intact.
void ParkingPoint::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void ParkingPoint::OnEnable() { wait_.Resume(*this); }

void ParkingPoint::OnDisable() {
  // Deactivation ends the wait's sequence; keep what was left of it.
  wait_.Suspend(*this);
}

void ParkingPoint::OnTriggerEnter(fr::Collider& other) {
  // The flag is set before anything else happens, so a vehicle with several tagged colliders
  // starts one wait, not one for each collider.
  if (isCollided || !layout::IsTagged(other, Constants::PlayerTag)) return;
  isCollided = true;
  Vehicle = &layout::EnteringObject(other);
  if (fr::RigidBody* body = layout::EnteringBody(other)) body->SetVelocity(glm::vec3(0.0f));
  if (GameManager* manager = GameManager::Instance.Get()) {
    if (manager->FireHealthBar) manager->FireHealthBar->SetFillAmount(1.0f);
  } else {
    fr::Log::Error(layout::kNoGameManager);
  }
  wait_.Start(*this, HandOverDelay, [this] { HandOver(); });
}

// The body turns kinematic before it is moved, so physics no longer drives it once it stands at
// ParkSpot. The role comes before the clean-up, which deactivates the point. Without a GameManager
// no role is handed over, yet the point is still used up.
void ParkingPoint::HandOver() {
  if (fr::GameObject* vehicle = Vehicle.Get()) {
    layout::SetKinematic(vehicle, true);
    layout::PlaceAt(vehicle, ParkSpot.Get());
  }
  PerformAction();
  CleanUp();
}

void ParkingPoint::PerformAction() {
  GameManager* manager = GameManager::Instance.Get();
  if (!manager) {
    fr::Log::Error(layout::kNoGameManager);
    return;
  }
  switch (ActionToPerform) {
    case Actions::FireFighter:
      manager->EnableFireFighter(FireFighterPosition, PickupExtinguisherPosition);
      break;
    case Actions::PipeFireFighter:
      manager->EnablePipeFireFighter(FireFighterPosition);
      break;
    case Actions::TruckControls:
      layout::SetActive(manager->FireHealthBG, false);
      if (manager->FireSlider) manager->FireSlider->gameObject().SetActive(false);
      manager->SetLadderViewCam(LadderViewPoint);
      manager->EnableLadderConrols();
      // The stored value defaults to 0, which leaves the turntable as it is; any other value
      // applies the preset angle.
      if (fr::PreferenceStore::Of(world()).GetInt(Constants::LadderTutorialKey, 0) != 0) TurnLadderTowardsFire();
      break;
    case Actions::AxeFireFighter:
      manager->EnableAxeFireFighter(FireFighterPosition);
      break;
    case Actions::EnableAmbulanceControls:
      break;  // the fire fighter enabler hands the ambulance over
    case Actions::DisableAmbulanceControls:
      manager->DisableAmbulanceControls(FireFighterPosition, FinalDestination);
      break;
    case Actions::EnableRCTruck:
      manager->EnableRCTruckControls(FireFighterPosition);
      break;
    case Actions::EnableDrone:
      manager->EnableDrone(FireFighterPosition);
      break;
  }
}

void ParkingPoint::CleanUp() {
  // The point's minimap icon goes.
  fr::MapItem* icon = MapIndicator.Get();
  // The fallback covers points whose icon was not linked in the data.
  if (!icon) icon = gameObject().GetComponent<fr::MapItem>();
  if (icon) icon->Remove();
  // No more guidance to this point.
  layout::HideArrow(world());
  if (OnRoadRoute* route = layout::FindFirst<OnRoadRoute>(world()))
    route->HideNavigation();
  else
    fr::Log::Error("CharacterSpawn Not Found!!!");
  if (fr::MapMarker* marker = MapMarker.Get()) world().Destroy(marker);
  gameObject().SetActive(false);
}

void ParkingPoint::TurnLadderTowardsFire() {
  fr::GameObject* vehicle = Vehicle.Get();
  TruckAdOns* addOns = vehicle ? vehicle->GetComponent<TruckAdOns>() : nullptr;
  if (!addOns) {
    fr::Log::Error("TruckAdOns Not Found on " + (vehicle ? vehicle->name : std::string("the parked vehicle")));
    return;
  }
  // VerticalRot is static and thus shared by all trucks. It is set along with the turntable so
  // both hold the same angle: a CameraAngle of 90 gives local angles (0, 90, 0).
  TruckAdOns::VerticalRot = CameraAngle;
  if (LadderHandling* turntable = addOns->LadderSup.Get())
    turntable->transform().SetLocalEulerAngles(glm::vec3(0.0f, CameraAngle, 0.0f));
}

}  // namespace game
