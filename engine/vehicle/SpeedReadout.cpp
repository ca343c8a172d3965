/*
 * Polls the followed vehicle's speed each update and writes it to the Text as a whole number.
 */
#include "engine/vehicle/SpeedReadout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"

namespace fr {

std::string SpeedReadout::Reading() const {
  VehicleCamera* cam = camera.Get();
  if (!cam || !cam->isActiveAndEnabled()) return "";
  GameObject* target = cam->target.Get();
  VehicleController* vehicle = target ? target->GetComponent<VehicleController>() : nullptr;
  if (!vehicle) return "";
  // The sign is dropped before rounding, so -12.6 reads "13 km/h".
  return std::to_string(static_cast<int>(std::lround(std::fabs(vehicle->speed())))) + " km/h";
}

void SpeedReadout::OnUpdate() {
  if (Text* text = gameObject().GetComponent<Text>()) {
    std::string now = Reading();
    // Comparing first means SetText runs only when the reading changes.
    if (text->text() != now) text->SetText(std::move(now));
  }
}

}  // namespace fr
