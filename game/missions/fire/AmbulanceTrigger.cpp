#include "game/missions/fire/AmbulanceTrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/missions/fire/LevelLayoutTypes.h"

namespace game {

namespace {
constexpr const char* kNoRoboModeManager = "RoboModeManager Not Initialized";
}  // namespace

void AmbulanceTrigger::OnStart() {
  fr::Component* controller = layout::RobotController();
  if (!controller) {
    fr::Log::Error(kNoRoboModeManager);
    return;
  }
  fr::GameObject* ambulance = layout::RefField(controller, "Ambulance");
  fr::GameObject* point = AmbulancePoint.Get();
  if (!ambulance || !point) {
    fr::Log::Error(std::string(ambulance ? "AmbulancePoint Not Assigned in AmbulanceTrigger "
                                         : "Ambulance Not Assigned in RoboModeManager for AmbulanceTrigger ") +
                   gameObject().name + "!!!");
    return;
  }
  layout::PlaceAt(ambulance, point);
  ambulance->SetActive(true);
  ambulance->transform().SetParent(&point->transform(), true);
}

void AmbulanceTrigger::OnTriggerEnter(fr::Collider& other) {
  if (!layout::IsTagged(other, Constants::RoboTag)) return;
  if (fr::Component* controller = layout::RobotController())
    layout::CallOp(controller, "EnableAmbulanceControls");
  else
    fr::Log::Error(kNoRoboModeManager);
  layout::SetActive(OptionalObjectToEnable, true);
}

}  // namespace game
