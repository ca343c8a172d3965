// The scenario's autopilot step. The autopilot drives fire missions; until it knows a scene, the
// step fails and says so, so a scenario never passes on a mission nobody played.
#include "apps/firerig/GameSession.h"
#include "apps/firerig/ScenarioTargets.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"

namespace fr::app {

void ApplyDeviceMemory(int megabytes) { Device::SetMemoryMB(megabytes); }

bool RunAutoplay(ScenarioContext& context, const std::string& until, double timeout, std::string& message) {
  (void)timeout;
  message = "no autopilot can play the scene " + context.session.world().activeSceneName() + " (until " + until + ")";
  return false;
}

}  // namespace fr::app
