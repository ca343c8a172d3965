#pragma once
// Shows the speed of the vehicle a chase camera follows on the Text of its own object, as
// "<km/h> km/h" rounded to whole numbers (forwards and backwards alike). While the camera is not
// active, or follows nothing that drives, the text is empty, so nothing is drawn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class VehicleCamera;

class SpeedReadout : public Component {
 public:
  // --- designer fields ---
  Ref<VehicleCamera> camera;  // whose target's speed is shown

  // What the text shows now ("" when there is nothing to show).
  std::string Reading() const;

  void OnCreate() override { WantUpdate(); }
  void OnUpdate() override;
};

}  // namespace fr
