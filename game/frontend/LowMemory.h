#pragma once
// The start-up object that lives for the whole run: it sets the target frame rate to the
// display's refresh rate, keeps the log on and switches the vehicles' on-screen drive controls on
// outside the editor (keyboard and gamepad keep driving beside them).
#include "engine/core/Component.h"

namespace game {

class LowMemory : public fr::Component {
 public:
  // Survives scene loads; frame rate, log and on-screen controls as above.
  void OnStart() override;
};

}  // namespace game
