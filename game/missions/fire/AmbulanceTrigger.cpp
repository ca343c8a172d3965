/*
 * Links a trigger volume to the robot mission's ambulance: the start step positions the vehicle
 * and a later robot entry hands over its controls. The controller is looked up anew for each step
 * and not stored.
 */
#include "game/missions/fire/AmbulanceTrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RobotMission.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

namespace {
constexpr const char* kNoRoboModeManager = "RoboModeManager Not Initialized";
}  // namespace

namespace {
// The robot mission controller's ambulance side, or nullptr.
RobotMission* RobotMissionController() {
  // A controller that does not implement RobotMission also gives nullptr, so callers cover both
  // cases with one check.
  return dynamic_cast<RobotMission*>(MissionController::Of(MissionController::Kind::Robot));
}
}  // namespace

void AmbulanceTrigger::OnStart() {
  RobotMission* controller = RobotMissionController();
  if (!controller) {
    fr::Log::Error(kNoRoboModeManager);
    return;
  }
  fr::GameObject* ambulance = controller->MissionAmbulance();
  fr::GameObject* point = AmbulancePoint.Get();
  if (!ambulance || !point) {
    // The ambulance is tested first, so when both pieces are missing only the ambulance is named
    // in the log.
    fr::Log::Error(std::string(ambulance ? "AmbulancePoint Not Assigned in AmbulanceTrigger "
                                         : "Ambulance Not Assigned in RoboModeManager for AmbulanceTrigger ") +
                   gameObject().name + "!!!");
    return;
  }
  layout::PlaceAt(ambulance, point);
  ambulance->SetActive(true);
  // As a child of the point, the ambulance moves along with it from here on.
  ambulance->transform().SetParent(&point->transform(), true);
}

void AmbulanceTrigger::OnTriggerEnter(fr::Collider& other) {
  if (!layout::IsTagged(other, Constants::RoboTag)) return;
  if (RobotMission* controller = RobotMissionController())
    controller->EnableAmbulanceControls();
  else
    fr::Log::Error(kNoRoboModeManager);
  // Reached even when the controller is missing and only the error was logged.
  layout::SetActive(OptionalObjectToEnable, true);
}

}  // namespace game
