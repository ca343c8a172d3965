/*
 * Makes the level components' fields and operations reachable by name through the type registry,
 * and gives those components shared helpers for trigger entries, mission end, placement and the
 * direction arrow. Registration keeps no state of its own: a lookup in the registry decides for
 * each type whether it is added. The helpers look up the mission controller and the arrow afresh
 * at each call, so they hold no pointer between calls. Placement, activation and arrow helpers do
 * nothing when their object is missing, while the two mission-end helpers log an error.
 */
#include "game/missions/fire/LevelLayoutTypes.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/WorldRefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/MissionController.h"
#include "game/guidance/DirectionArrow.h"
#include "game/missions/fire/Actions.h"
#include "game/missions/fire/AmbulanceTrigger.h"
#include "game/missions/fire/CameraViewPortChange.h"
#include "game/missions/fire/CheckPoint.h"
#include "game/missions/fire/Checkpoints.h"
#include "game/missions/fire/FinalDestination.h"
#include "game/missions/fire/FireFighterDestination.h"
#include "game/missions/fire/FireFighterEnabler.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/InstatantiateLevels.h"
#include "game/missions/fire/LevelManager.h"
#include "game/missions/fire/LockFireFighter.h"
#include "game/missions/fire/ParkingPoint.h"
#include "game/missions/fire/Rider.h"
#include "game/missions/fire/Siren.h"
#include "game/missions/fire/TimeManager.h"

namespace game {

// ---------------------------------------------------------------- registration

void RegisterLevelLayoutTypes(fr::TypeRegistry& reg) {
  // The lookup by typeid keeps a second call from registering the enum again. A new action needs a
  // row here and a case in ParkingPoint::PerformAction, whose switch has no default branch.
  if (!reg.FindEnum(typeid(Actions)))
    reg.RegisterEnum<Actions>("Actions", {{"FireFighter", Actions::FireFighter},
                                          {"PipeFireFighter", Actions::PipeFireFighter},
                                          {"TruckControls", Actions::TruckControls},
                                          {"AxeFireFighter", Actions::AxeFireFighter},
                                          {"EnableAmbulanceControls", Actions::EnableAmbulanceControls},
                                          {"DisableAmbulanceControls", Actions::DisableAmbulanceControls},
                                          {"EnableRCTruck", Actions::EnableRCTruck},
                                          {"EnableDrone", Actions::EnableDrone}});

  // Each type has its own lookup, so one that is already registered is skipped while those after
  // it are still added. The private setUp_ flag has no entry: it belongs to the running holder,
  // not to its data.
  if (!reg.Find<LevelManager>())
    reg.Register<LevelManager>("LevelManager")
        .Field("TestLevel", &LevelManager::TestLevel)
        .Field("TestLevelNumber", &LevelManager::TestLevelNumber)
        .Field("SurpriseLevel", &LevelManager::SurpriseLevel)
        .Field("SurpriseLevelIndex", &LevelManager::SurpriseLevelIndex)
        .Field("LevelTextHeader", &LevelManager::LevelTextHeader)
        .Field("LevelsMessage", &LevelManager::LevelsMessage)
        .Op("LevelsHandler", &LevelManager::LevelsHandler)
        .Op("EnableSpecificLevel", &LevelManager::EnableSpecificLevel)
        .Op("DisableSpecificLevel", &LevelManager::DisableSpecificLevel)
        .Op("SetTimer", &LevelManager::SetTimer);

  if (!reg.Find<InstatantiateLevels>())
    reg.Register<InstatantiateLevels>("InstatantiateLevels")
        .Field("LevelPrefab", &InstatantiateLevels::LevelPrefab)
        .Required();

  if (!reg.Find<Checkpoints>())
    reg.Register<Checkpoints>("Checkpoints")
        .Field("Points", &Checkpoints::Points)
        .Check([](const Checkpoints& chain) -> std::string {
          // Counts entries whether they are set or not: a single entry gives a text ending in "(1
          // given)", an empty list one ending in "(0 given)".
          if (chain.Points.size() < 2)
            return "a checkpoint chain needs at least two points (" + std::to_string(chain.Points.size()) + " given)";
          // Stops at the first unset entry and names it by its zero-based index: with the second
          // of three points unset, the text is "point 1 is missing".
          for (size_t i = 0; i < chain.Points.size(); ++i)
            if (!chain.Points[i]) return "point " + std::to_string(i) + " is missing";
          // An empty text means the chain has enough points and all of them are set.
          return "";
        })
        .Field("CurrentIndex", &Checkpoints::CurrentIndex);

  if (!reg.Find<CheckPoint>())
    reg.Register<CheckPoint>("CheckPoint").Field("Parent", &CheckPoint::Parent).Required();

  // ParkSpot is the one field marked required; ParkingPoint tests its other references for null or
  // passes them on to GameManager. isCollided and Vehicle are run-time state but are registered
  // too, so data that sets isCollided to true gives a point that ignores every entry.
  if (!reg.Find<ParkingPoint>())
    reg.Register<ParkingPoint>("ParkingPoint")
        .Field("ActionToPerform", &ParkingPoint::ActionToPerform)
        .Field("ParkSpot", &ParkingPoint::ParkSpot)
        .Required()
        .Field("FireFighterPosition", &ParkingPoint::FireFighterPosition)
        .Field("PickupExtinguisherPosition", &ParkingPoint::PickupExtinguisherPosition)
        .Field("LadderViewPoint", &ParkingPoint::LadderViewPoint)
        .Field("CameraAngle", &ParkingPoint::CameraAngle)
        .Field("FinalDestination", &ParkingPoint::FinalDestination)
        .Field("MapIndicator", &ParkingPoint::MapIndicator)
        .Field("MapMarker", &ParkingPoint::MapMarker)
        .Field("isCollided", &ParkingPoint::isCollided)
        .Field("Vehicle", &ParkingPoint::Vehicle);

  if (!reg.Find<FireFighterDestination>())
    reg.Register<FireFighterDestination>("FireFighterDestination")
        .Field("Action", &FireFighterDestination::Action)
        .Field("DisablePlayerMovement", &FireFighterDestination::DisablePlayerMovement)
        .Field("RCTruckPoint", &FireFighterDestination::RCTruckPoint);

  if (!reg.Find<FireFighterEnabler>())
    reg.Register<FireFighterEnabler>("FireFighterEnabler")
        .Field("ActionToPerform", &FireFighterEnabler::ActionToPerform)
        .Field("FireFighterPosition", &FireFighterEnabler::FireFighterPosition)
        .Field("PickupPosition", &FireFighterEnabler::PickupPosition);

  if (!reg.Find<LockFireFighter>())
    reg.Register<LockFireFighter>("LockFireFighter").Field("Fire", &LockFireFighter::Fire).Required();

  if (!reg.Find<FinalDestination>()) reg.Register<FinalDestination>("FinalDestination");

  if (!reg.Find<AmbulanceTrigger>())
    reg.Register<AmbulanceTrigger>("AmbulanceTrigger")
        .Field("AmbulancePoint", &AmbulanceTrigger::AmbulancePoint)
        .Required()
        .Field("OptionalObjectToEnable", &AmbulanceTrigger::OptionalObjectToEnable);

  // LevelManager works on two of these fields: SetTimer writes TimerOn, and OnStart reads
  // IsCashCollectingLevel to choose the cash briefing.
  if (!reg.Find<TimeManager>())
    reg.Register<TimeManager>("TimeManager")
        .Field("TotalSeconds", &TimeManager::TotalSeconds)
        .Field("TimerOn", &TimeManager::TimerOn)
        .Field("IsCashCollectingLevel", &TimeManager::IsCashCollectingLevel)
        .Field("RewardTimeAmount", &TimeManager::RewardTimeAmount)
        .Field("RewardPanel", &TimeManager::RewardPanel)
        .Field("Timer", &TimeManager::Timer)
        .Field("min", &TimeManager::min)
        .Field("sec", &TimeManager::sec)
        .Op("GiveRewardTime", &TimeManager::GiveRewardTime);

  // Scene content calls these three operations, so their registered names must stay in step with
  // that content.
  if (!reg.Find<Rider>())
    reg.Register<Rider>("Rider")
        .Field("Door", &Rider::Door)
        .Field("SitLocation", &Rider::SitLocation)
        .Field("DoorLocation", &Rider::DoorLocation)
        .Op("OpenDoor", &Rider::OpenDoor)
        .Op("Sit", &Rider::Sit)
        .Op("CloseDoor", &Rider::CloseDoor);

  if (!reg.Find<Siren>()) reg.Register<Siren>("Siren").Field("Mat", &Siren::Mat);

  if (!reg.Find<CameraViewPortChange>())
    reg.Register<CameraViewPortChange>("CameraViewPortChange")
        .Field("cam", &CameraViewPortChange::cam)
        .Field("StartCord", &CameraViewPortChange::StartCord)
        .Field("EndCord", &CameraViewPortChange::EndCord);
}

// ---------------------------------------------------------------- shared links

namespace layout {

// A vehicle's collider may sit on a child object; going through the attached body gives the object
// that really moves, which is the one callers park or turn.
fr::GameObject& EnteringObject(fr::Collider& other) {
  if (fr::RigidBody* body = other.attachedRigidbody()) return body->gameObject();
  return other.gameObject();
}

fr::RigidBody* EnteringBody(fr::Collider& other) { return other.attachedRigidbody(); }

// Tests the collider's own object, not the one EnteringObject returns. With a tagged collider on a
// child of an untagged body, this is true although EnteringObject gives the untagged parent.
bool IsTagged(const fr::Collider& other, std::string_view tag) { return other.CompareTag(tag); }

// The fire controller has priority: when it exists, the robot controller is not told. The result
// says only that some controller received the call.
bool CompleteLevel() {
  if (GameManager* manager = GameManager::Instance.Get()) {
    manager->LevelComplete();
    return true;
  }
  if (MissionController* robot = MissionController::Of(MissionController::Kind::Robot)) {
    robot->LevelComplete();
    return true;
  }
  // Reached only when neither lookup found a controller, so the mission goes on and the caller
  // learns of it through false.
  fr::Log::Error(kNoMissionController);
  return false;
}

// Must keep the same controller order as CompleteLevel, so that success and failure of one mission
// reach the same controller.
bool FailLevel() {
  if (GameManager* manager = GameManager::Instance.Get()) {
    manager->GameOver();
    return true;
  }
  if (MissionController* robot = MissionController::Of(MissionController::Kind::Robot)) {
    robot->GameOver();
    return true;
  }
  fr::Log::Error(kNoMissionController);
  return false;
}

// Copies world position and rotation but not scale, and does not touch velocity. A caller moving a
// body that must stay put makes it kinematic first, as ParkingPoint::HandOver does.
void PlaceAt(fr::GameObject* object, const fr::GameObject* point) {
  if (!object || !point) return;
  object->transform().SetPosition(point->transform().position());
  object->transform().SetRotation(point->transform().rotation());
}

void SetActive(const fr::Ref<fr::GameObject>& object, bool active) {
  if (fr::GameObject* o = object.Get()) o->SetActive(active);
}

// Looks on the object itself only, so a body on a child or parent is left as it is.
void SetKinematic(fr::GameObject* object, bool kinematic) {
  if (!object) return;
  if (fr::RigidBody* body = object->GetComponent<fr::RigidBody>()) body->SetKinematic(kinematic);
}

// The true argument includes inactive objects, so the vehicle's arrow is still found after
// HideArrow has switched its object off.
DirectionArrow* PlayerArrow(const fr::World& world) {
  if (GameManager* gm = GameManager::Instance.Get())
    if (fr::GameObject* vehicle = gm->SelectedCharacter.Get())
      if (auto* arrow = vehicle->GetComponentInChildren<DirectionArrow>(true)) return arrow;
  // Reached when there is no fire controller, no selected vehicle, or no arrow on that vehicle.
  // The scene search prefers an arrow on an active object.
  return FindFirst<DirectionArrow>(world);
}

bool AimArrow(const fr::World& world, fr::GameObject* target) {
  DirectionArrow* arrow = PlayerArrow(world);
  if (!arrow) return false;
  arrow->SetTarget(target);
  return true;
}

void HideArrow(const fr::World& world) {
  // DirectionArrow is cast to Component to reach its game object. The cast of a null pointer is
  // null, so having no arrow needs no separate test.
  if (auto* arrow = dynamic_cast<fr::Component*>(PlayerArrow(world))) arrow->gameObject().SetActive(false);
}

}  // namespace layout
}  // namespace game
